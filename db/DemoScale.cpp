#include "db/DemoScale.h"

namespace demo {

void addScaledData(fb::Connection&, int) {}

} // namespace demo
