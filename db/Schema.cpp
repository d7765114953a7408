/*
 * Loads SQL scripts from Qt resources and applies them. A missing resource raises
 * fb::DatabaseError. createDatabase creates the database and runs the schema script on it.
 * refreshIndexStatistics first collects the user index names in one transaction, then recomputes
 * each index's statistics.
 */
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
    // The extra demo_*.sql resources are sorted by name, so they are appended in a fixed order
    // after demo.sql, each after a line break.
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

void refreshIndexStatistics(fb::Connection& connection) {
    QStringList names;
    {
        fb::Transaction tra(connection);
        fb::Statement list(tra, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
        list.open();
        while (list.next())
            names.append(list.text(0));
    }
    for (const QString& name : names)
        connection.executeImmediate(QStringLiteral("SET STATISTICS INDEX \"") +
                                    QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                                    QLatin1Char('"'));
}

} // namespace schema
