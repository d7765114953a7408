/*
 * Builds each TestInstallation in a fresh temporary folder. It writes Qora.ini and the ARQ<year>
 * folder, and copies in a database that is built from the schema only once per process. The
 * installation then becomes the one settings points at, and messages go to its sink. The
 * connection and the data module are created on first use and released before the sink and the ini
 * path. insert, exec and scalar each run a single statement through the installation's own
 * connection. The ExportFixture helpers for the parameter file and for reading output lines are
 * also defined here.
 */
#include "tests/support/Fixture.h"

#include "db/Schema.h"
#include "db/Settings.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

fb::ConnectionParams embedded(const QString& path) {
    fb::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("ZLTQORA8");
    return p;
}

// Building the schema takes a while; each test process builds it once.
QString templateDatabase() {
    // The static folder lives until the process ends, so the template outlives every installation.
    // path is set only after createDatabase returns, so if building fails, the next call tries
    // again.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("template.fdb"));
        schema::createDatabase(embedded(file));
        path = file;
    }
    return path;
}

void writeText(const QString& path, const QString& text) {
    QFile f(path);
    // A file that cannot be written stops the test process with qFatal.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(text.toUtf8());
}

} // namespace

TestInstallation::TestInstallation(int year) : m_year(year) {
    if (!m_dir.isValid())
        qFatal("no temporary folder");
    // ARQ<year> must exist before the database is copied into it. For year 2010 the copy goes to
    // ARQ2010/QORA2010.FDB.
    QDir(m_dir.path()).mkpath(QStringLiteral("ARQ%1").arg(year));
    // Lines end in CR LF. Caminho_Base_Dados is the root with its trailing separator, and Ano is
    // the year, for example "Ano=2010".
    writeText(iniPath(), QStringLiteral("[QORA]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\n").arg(year).arg(root()));
    if (!QFile::copy(templateDatabase(), databasePath()))
        qFatal("cannot copy the template database");
    // The copy is made readable and writable by its owner so the database can be opened for
    // writing.
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    settings::setQoraIniPath(iniPath());
    m_scopedSink = std::make_unique<ScopedMessageSink>(&m_sink);
}

// The data module and the connection are released first, then the message sink. The ini path is
// cleared last.
TestInstallation::~TestInstallation() {
    m_dm.reset();
    m_db.reset();
    m_scopedSink.reset();
    settings::setQoraIniPath(QString());
}

QString TestInstallation::root() const { return QDir(m_dir.path()).absolutePath() + QLatin1Char('/'); }
QString TestInstallation::iniPath() const { return root() + QStringLiteral("Qora.ini"); }
QString TestInstallation::dataDir() const { return root() + QStringLiteral("ARQ%1/").arg(m_year); }
QString TestInstallation::databasePath() const { return dataDir() + QStringLiteral("QORA%1.FDB").arg(m_year); }
QString TestInstallation::paramFilePath() const { return dataDir() + QStringLiteral("TCEPBPARAM.INI"); }

fb::Connection& TestInstallation::db() {
    if (!m_db) {
        m_db = std::make_unique<fb::Connection>();
        m_db->open(embedded(databasePath()));
    }
    return *m_db;
}

void TestInstallation::closeDb() { m_db.reset(); }

Tdm& TestInstallation::dm() {
    if (!m_dm)
        m_dm = std::make_unique<Tdm>();
    return *m_dm;
}

// Column names and "?" marks are built in the row's order, and values are bound in that same
// order, so bind position i matches the i-th pair. The table and column names go into the SQL
// text; only the values are bound. Each insert commits its own transaction.
void TestInstallation::insert(const QString& table, Row row) {
    QStringList columns, marks;
    for (const auto& [name, value] : row) {
        columns.append(QString::fromUtf8(name));
        marks.append(QStringLiteral("?"));
    }
    fb::Transaction tra(db());
    fb::Statement st(tra, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    int i = 0;
    for (const auto& pair : row)
        st.bindVariant(i++, pair.second);
    st.execute();
    tra.commit();
}

void TestInstallation::exec(const QString& sql) { db().executeImmediate(sql); }

QVariant TestInstallation::scalar(const QString& sql) {
    fb::Transaction tra(db());
    fb::Statement st(tra, sql);
    st.open();
    // A query that returns no rows gives an invalid QVariant.
    return st.next() ? st.value(0) : QVariant();
}

// d("31.03.2010") gives the date 31 March 2010. Input not in dd.MM.yyyy form gives an invalid
// QDate inside the variant.
QVariant d(const char* ddmmyyyy) {
    return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd.MM.yyyy"));
}

#include "db/IniFile.h"
#include "tests/support/ExportHarness.h"

void ExportFixture::writeParam(const QString& key, const QString& value) {
    // Writes into the PCEPB section of TCEPBPARAM.INI in the exercise folder.
    IniFile(inst.paramFilePath()).writeString(u"PCEPB", key, value);
}

// A missing or empty file gives no lines. A file without a final CR LF gives a single marker line,
// so any comparison against it fails. Since the data ends in CR LF, every indexOf in the loop
// finds one; for example, "A\r\nB\r\n" gives "A" and "B". Bytes are decoded as Latin-1, one
// character per byte.
QStringList ExportFixture::lines(const QString& fileName) const {
    const QByteArray all = bytes(fileName);
    QStringList out;
    if (all.isEmpty())
        return out;
    if (!all.endsWith("\r\n"))
        return {QStringLiteral("<missing final CR LF>")};
    qsizetype from = 0;
    while (from < all.size()) {
        const qsizetype end = all.indexOf("\r\n", from);
        out.append(QString::fromLatin1(all.mid(from, end - from)));
        from = end + 2;
    }
    return out;
}
