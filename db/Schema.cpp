#include "db/Schema.h"

#include <QFile>

namespace schema {
namespace {
QString resource(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw fb::DatabaseError(QStringLiteral("Script interno ausente: ") + name);
    return QString::fromUtf8(f.readAll());
}
} // namespace

QString schemaScript() { return resource(QStringLiteral(":/db/sql/schema.sql")); }
QString demoScript() { return resource(QStringLiteral(":/db/sql/demo.sql")); }

void createDatabase(const fb::ConnectionParams& params) {
    fb::Connection con;
    con.create(params);
    con.executeScript(schemaScript());
    con.close();
}

} // namespace schema
