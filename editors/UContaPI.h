#pragma once

#include "app/CachedTableModel.h"
#include "db/CachedTable.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

#include <memory>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

// The grid's editor of an insertion date: "dd/mm/yyyy", blank for no date.
// The date goes to the cache as a date, never as the text typed.
class DateCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// What the two windows that set the sending month of accounts share: the
// grid of accounts, the reference date with "Alterar Todas", saving in one
// transaction and leaving without saving.
class TfrmContaPI : public QDialog {
    Q_OBJECT
public:
    CachedTable* table() const { return m_table.get(); }
    CachedTableModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    // The rows the grid shows, in order.
    const QList<int>& shownRows() const { return m_shown; }

    // A date typed "dd/mm/yyyy"; invalid when the text is no such date.
    static QDate parseDate(const QString& text);

    static const QColor kOddRow;
    static const QColor kEvenRow;
    static const QColor kNoDate;
    static const QColor kSelected;

public slots:
    // Leaving: the edit under way and every pending change are dropped.
    void reject() override;

protected:
    TfrmContaPI(QWidget* parent, const QString& caption, const QString& helpTopic,
                std::unique_ptr<CachedTable> table, QList<CachedTableModel::Column> columns);

    // Reads the list again (pending changes are lost) and shows its rows.
    void reopen(const QString& sql);
    // Called once the window is first shown.
    virtual void open() = 0;
    // Values the cache computes after reading.
    virtual void computeFields() {}
    // Whether a row passes the window's filter.
    virtual bool accepts(int row) const {
        Q_UNUSED(row);
        return true;
    }
    // Ends the edit of the current cell, keeping what was typed.
    void postEdit();

    void showEvent(QShowEvent* event) override;

    QBoxLayout* titleLayout() const { return m_titleLayout; }
    QWidget* bottomPanel() const { return m_bottom; }

private:
    void alterarTodas();
    void salvar();
    void refreshRows();

    std::unique_ptr<CachedTable> m_table;
    CachedTableModel* m_model;
    QTableView* m_grid;
    QLineEdit* EvDateEdit1;
    QPushButton* BitAlterar;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QToolButton* spHelp;
    QBoxLayout* m_titleLayout;
    QWidget* m_bottom;
    QList<int> m_shown;
    QList<int> m_position; // place of each row among those shown, -1 when hidden
    bool m_opened = false;
};
