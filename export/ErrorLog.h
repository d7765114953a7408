#pragma once

#include <QHash>
#include <QList>
#include <QString>

// One defect found while writing the SAGRES files, with its remedy.
struct ErrorEntry {
    int seq = 0;                          // "SEQ": number given by the check
    QString status = QStringLiteral("E"); // "STATUS"
    QString tipo;                         // "TIPO": kind of record or subject
    QString id;                           // "ID": key of the faulty record
    QString erro;                         // "ERRO": what is wrong
    QString solucao;                      // "SOLUCAO": what to do
    // "CORRIGIR": the remedy cut for grids and reports.
    QString corrigir() const { return solucao.left(250); }
};

// The error log of a run: each subject and key once (letter case ignored), in
// insertion order, saved as LOG_ERROS.XML.
class ErrorLog final {
public:
    // Appends unless the subject and key are already logged; true when appended.
    bool add(const ErrorEntry& entry);
    void clear();
    const QList<ErrorEntry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // XML data packet with the fields SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO.
    void save(const QString& path) const;
    static ErrorLog load(const QString& path);

    static QString fileName() { return QStringLiteral("LOG_ERROS.XML"); }

private:
    QList<ErrorEntry> m_entries;
    QHash<QString, int> m_keys; // upper-cased TIPO + NUL + ID
};
