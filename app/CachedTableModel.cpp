/*
 * Presents a CachedTable as a flat Qt table model whose columns each name a table field. The
 * constructor resolves those names once into m_fieldIndex. data() turns the stored values into
 * display text, check states, alignment and colours taken from an optional painter. setData()
 * converts an edited value by field type and width and passes it to setValue(), which writes to
 * the table and signals that the whole row changed. setUpView() connects a view to this model with
 * a CachedTableDelegate, whose editors limit the length of the text and, in integer fields, take
 * only whole numbers.
 */
#include "app/CachedTableModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QTableView>

CachedTableModel::CachedTableModel(CachedTable* table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns)) {
    // m_fieldIndex runs parallel to m_columns: entry i is the table's index for the field of
    // column i, and fieldOf reads a negative entry as "no such field".
    for (const Column& c : m_columns)
        m_fieldIndex.append(m_table->fieldIndex(c.field));
}

int CachedTableModel::columnOf(const QString& field) const {
    // A linear, case-insensitive search; when two columns show the same field, the first one wins.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void CachedTableModel::reload() {
    // An empty reset is enough because the model keeps no rows of its own, so afterwards views
    // read rowCount and every cell from the table again.
    beginResetModel();
    endResetModel();
}

void CachedTableModel::setValue(int row, const QString& field, const QVariant& value) {
    m_table->setValue(row, field, value);
    // The whole row is signalled rather than one cell, so every column bound to the same field
    // repaints as well.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int CachedTableModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: a valid parent would mean a child level, and that level has no rows.
    return parent.isValid() ? 0 : m_table->rowCount();
}

int CachedTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

const CachedTable::Field* CachedTableModel::fieldOf(int column) const {
    // Both an out-of-range column and a field the table lacks give nullptr, so callers need not
    // check the column first.
    const int f = column >= 0 && column < m_fieldIndex.size() ? m_fieldIndex[column] : -1;
    return f >= 0 ? &m_table->fields()[f] : nullptr;
}

QVariant CachedTableModel::data(const QModelIndex& index, int role) const {
    // Rows beyond the table's count get an empty answer, which covers views still holding indexes
    // from before a reload.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Column& c = m_columns[index.column()];
    const QVariant v = m_table->value(index.row(), m_fieldIndex[index.column()]);
    switch (role) {
    case Qt::DisplayRole:
        // A check-box column paints only its box, with no text beside it.
        if (c.checkBox)
            return {};
        return m_table->text(index.row(), c.field);
    case Qt::EditRole:
        // Editors start from the same table text as the display, including in check-box columns.
        return m_table->text(index.row(), c.field);
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        // The value is trimmed before the comparison, so a padded stored "S " still matches the
        // default checkedValue "S". Any other value, null included, is Unchecked.
        return v.toString().trimmed() == c.checkedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Check boxes are always centred, whatever alignment the column sets.
        return QVariant::fromValue(c.checkBox ? Qt::AlignCenter : c.alignment);
    case Qt::BackgroundRole:
        // The painter is called separately for the background and for the text, so it runs twice
        // for each painted cell. An empty optional keeps the view's own colour.
        if (m_painter)
            if (const auto colour = m_painter(index.row(), index.column()).background)
                return *colour;
        return {};
    case Qt::ForegroundRole:
        if (m_painter)
            if (const auto colour = m_painter(index.row(), index.column()).text)
                return *colour;
        return {};
    default:
        return {};
    }
}

bool CachedTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only cells that flags() marks as editable or checkable take a value; the role tests below
    // then decide which of the two kinds of edit applies.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const Column& c = m_columns[index.column()];
    QVariant stored;
    if (role == Qt::CheckStateRole && c.checkBox) {
        // A check box stores checkedValue or uncheckedValue ("S" or "N" by default), never a bool.
        stored = value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue;
    } else if (role == Qt::EditRole && !c.checkBox) {
        const CachedTable::Field* f = fieldOf(index.column());
        const QString text = value.toString();
        // Clearing the text stores a null value in every field type, not an empty string or zero.
        if (text.isEmpty())
            stored = QVariant();
        else if (f && f->type == CachedTable::Type::Integer) {
            bool ok = false;
            // The text is trimmed before conversion, so " 42 " stores 42. Text that is not a whole
            // number rejects the edit, and the table keeps its old value.
            const qlonglong n = text.trimmed().toLongLong(&ok);
            if (!ok)
                return false;
            stored = n;
        } else
            stored = f && f->width > 0 ? text.left(f->width) : text;
    } else {
        return false;
    }
    // Goes through setValue so that the row's dataChanged signal reaches the views.
    setValue(index.row(), c.field, stored);
    return true;
}

Qt::ItemFlags CachedTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    const Column& c = m_columns[index.column()];
    // Columns that are not editable keep only the base class's flags.
    if (c.editable)
        f |= c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant CachedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display text comes from the columns; row headers and every other role fall
    // back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CachedTableModel::setUpView(QTableView* view) {
    view->setModel(this);
    // The view is the delegate's parent, so the delegate is deleted together with the view.
    view->setItemDelegate(new CachedTableDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // Row height is the font height plus 6 pixels of padding; a 16-pixel font gives rows of 22
    // pixels.
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(view->font()).height() + 6);
    const int charWidth = QFontMetrics(view->font()).averageCharWidth();
    for (int i = 0; i < m_columns.size(); ++i)
        view->setColumnWidth(i, m_columns[i].width * charWidth + 8);
}

void CachedTableModel::postEdit(QTableView* view) {
    // The open editor's text goes to the model and the editor closes, as when
    // the user leaves the cell.
    const QModelIndex current = view->currentIndex();
    // indexWidget finds the editor open on the current cell; when no editor is open, nothing
    // happens.
    QWidget* editor = current.isValid() ? view->indexWidget(current) : nullptr;
    if (!editor)
        return;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
    // commitData comes before closeEditor, so the delegate writes the editor's text through
    // setData while the editor still exists. NoHint leaves the current cell where it is.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QWidget* CachedTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    // The standard editor is kept. Only a QLineEdit on this model gets the field's limits; other
    // editors and other models are returned unchanged.
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const auto* model = qobject_cast<const CachedTableModel*>(index.model());
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!model || !line)
        return editor;
    const CachedTableModel::Column& c = model->columns()[index.column()];
    // The field is looked up again by name, because the model's index list is private.
    const int f = model->table()->fieldIndex(c.field);
    if (f < 0)
        return editor;
    const CachedTable::Field& field = model->table()->fields()[f];
    if (field.width > 0)
        line->setMaxLength(field.width);
    if (field.type == CachedTable::Type::Integer)
        line->setValidator(new QIntValidator(line));
    return editor;
}
