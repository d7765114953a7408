#include "db/Schema.h"

#include <QDir>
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
QString demoScript() {
    QString script = resource(QStringLiteral(":/db/sql/demo.sql"));
    QStringList parts = QDir(QStringLiteral(":/db/sql")).entryList({QStringLiteral("demo_*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : parts)
        script += QLatin1Char('\n') + resource(QStringLiteral(":/db/sql/") + name);
    return script;
}

void createDatabase(const fb::ConnectionParams& params) {
    fb::Connection con;
    con.create(params);
    con.executeScript(schemaScript());
    con.close();
}

} // namespace schema
