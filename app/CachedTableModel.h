#pragma once

#include "db/CachedTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QTableView;

// A grid's view of a cached table: the columns shown, in order, with their
// titles and widths; a flag column drawn as a check box; edits go to the
// cache and reach the database only when the window saves.
class CachedTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 10; // in characters
        bool editable = false;
        bool checkBox = false; // a text flag shown as a check box
        QString checkedValue = QStringLiteral("S");
        QString uncheckedValue = QStringLiteral("N");
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    // Background and text colours of one cell; nothing keeps the grid's own.
    struct CellColours {
        std::optional<QColor> background;
        std::optional<QColor> text;
    };
    using Painter = std::function<CellColours(int row, int column)>;

    CachedTableModel(CachedTable* table, QList<Column> columns, QObject* parent = nullptr);

    CachedTable* table() const { return m_table; }
    const QList<Column>& columns() const { return m_columns; }
    int columnOf(const QString& field) const; // -1 when not shown

    // The table was reopened or rows were added or removed in it.
    void reload();
    // A value set through the model, so that the grid repaints the row.
    void setValue(int row, const QString& field, const QVariant& value);
    void setPainter(Painter painter) { m_painter = std::move(painter); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Widths, editor and selection behaviour of a grid over this model.
    void setUpView(QTableView* view);
    // Ends the edit under way in the grid, keeping what was typed.
    static void postEdit(QTableView* view);

private:
    const CachedTable::Field* fieldOf(int column) const;

    CachedTable* m_table;
    QList<Column> m_columns;
    QList<int> m_fieldIndex;
    Painter m_painter;
};

// Editors that keep to the field: at most its width in characters, only
// whole numbers in an integer field.
class CachedTableDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};
