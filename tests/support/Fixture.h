#pragma once

#include "db/DataModule.h"
#include "db/Firebird.h"
#include "db/Messages.h"

#include <QTemporaryDir>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

// A fresh installation in a temporary folder: Qora.ini in local mode for the
// exercise, the exercise folder and an empty accounting database with the full
// schema (copied from a template built once per test process). It becomes the
// installation in use and collects every message shown.
class TestInstallation final {
public:
    explicit TestInstallation(int year = 2010);
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    QString root() const;         // with trailing separator
    QString iniPath() const;      // Qora.ini
    QString dataDir() const;      // ARQ<year>/ with trailing separator
    QString databasePath() const; // ARQ<year>/QORA<year>.FDB
    QString paramFilePath() const;
    int year() const { return m_year; }

    // The installation's own connection (embedded engine), opened on first use.
    fb::Connection& db();
    void closeDb();
    // The data module of the installation.
    Tdm& dm();

    // INSERT INTO table (columns) VALUES (bound values); committed at once.
    using Row = std::initializer_list<std::pair<const char*, QVariant>>;
    void insert(const QString& table, Row row);
    void exec(const QString& sql);
    // The first column of the first row, or an invalid variant.
    QVariant scalar(const QString& sql);

    RecordingSink& messages() { return m_sink; }

private:
    QTemporaryDir m_dir;
    int m_year;
    RecordingSink m_sink;
    std::unique_ptr<ScopedMessageSink> m_scopedSink;
    std::unique_ptr<fb::Connection> m_db;
    std::unique_ptr<Tdm> m_dm;
};

// A database date literal value for tests: QDate from "dd.MM.yyyy".
QVariant d(const char* ddmmyyyy);
