#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class DataPacketError : public std::runtime_error {
public:
    explicit DataPacketError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// An in-memory table persisted as an XML data packet (DATAPACKET Version 2.0:
// METADATA/FIELDS/PARAMS, then ROWDATA/ROW with one attribute per field): the
// format of the error log and of the SAGRES code lists.
class DataPacket {
public:
    struct Field {
        enum Type { Integer, FixedText, Text, Memo, Date, Float };
        QString name;
        Type type = Text;
        int width = 0;

        static Field integer(const QString& n) { return {n, Integer, 0}; }
        static Field fixedText(const QString& n, int w) { return {n, FixedText, w}; }
        static Field text(const QString& n, int w) { return {n, Text, w}; }
        static Field memo(const QString& n) { return {n, Memo, 0}; }
        static Field date(const QString& n) { return {n, Date, 0}; }
        static Field real(const QString& n) { return {n, Float, 0}; }

        friend bool operator==(const Field&, const Field&) = default;
    };
    using Schema = QList<Field>;

    DataPacket() = default;
    explicit DataPacket(Schema fields) : m_fields(std::move(fields)) {}

    const Schema& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // case-insensitive, -1 when absent
    int rowCount() const { return int(m_rows.size()); }
    // Values are texts as stored; a missing attribute reads as "".
    QString value(int row, int field) const;
    QString value(int row, const QString& field) const;
    void appendRow(const QStringList& values);
    void setValue(int row, int field, const QString& value);
    void removeRow(int row);

    // Throws DataPacketError with a Portuguese message naming the file.
    void save(const QString& path) const;
    static DataPacket load(const QString& path);

private:
    Schema m_fields;
    QList<QStringList> m_rows;
};
