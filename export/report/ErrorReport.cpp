#include "export/report/ErrorReport.h"
