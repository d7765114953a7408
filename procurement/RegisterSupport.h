#pragma once

// Pieces shared by the procurement register windows: grid colours, money in
// the Brazilian form, a combo box that can be made read-only, and the save
// routine of the participant and proposal lists.

#include "app/CachedTableModel.h"
#include "db/CachedTable.h"

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QIdentityProxyModel>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace procurement {

inline const QColor kOddRow{0xEF, 0xEF, 0xE6};
inline const QColor kEvenRow{0xF7, 0xF7, 0xEF};
inline const QColor kSelected{0xF7, 0xDE, 0x9C};
inline const QColor kBrowseBackground{0xE8, 0xE8, 0xE8};

// Alternating rows counted from one (odd #EFEFE6, even #F7F7EF), black text;
// the current row #F7DE9C.
CachedTableModel::Painter stripedPainter();
void paintSelection(QTableView* view);

// "1.234,56"; empty for a null value.
QString formatMoney(const QVariant& value);
// "R$ 1.234,56", as the lists show an amount.
QString formatCurrency(const QVariant& value);
// Reads "1.234,56", "1234,56" or "1234" (blanks and "R$" ignored); nothing
// when the text is not a number. The result has two decimals.
std::optional<Decimal> parseMoney(const QString& text);
// What may be typed into an amount: digits, thousands dots, up to two decimals.
QValidator* moneyValidator(QObject* parent);

// The window's database connection: the data module's, opened on demand.
fb::Connection& connection();

// Shows the grid's amounts as currency and takes typed amounts as numbers.
class MoneyColumnProxy final : public QIdentityProxyModel {
    Q_OBJECT
public:
    MoneyColumnProxy(CachedTableModel* source, QString field, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    CachedTableModel* m_source;
    QString m_field;
};

// Editor of an amount cell: only what an amount may hold.
class MoneyDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

// A drop-down that can be shown read-only while staying enabled: it neither
// opens nor takes typing nor the mouse wheel.
class ReadOnlyComboBox final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_readOnly = false;
};

// Takes the text of a cell being typed into its row and closes the editor.
void finishCellEdit(QTableView* view);

// The message a data set gives when a row lacks a required value.
QString requiredFieldError(const QString& field);

// Writes a list's pending changes in one transaction of the shared
// connection: every row that failed has its error shown and the transaction
// is rolled back, leaving all changes pending. True when committed.
bool applyList(CachedTable& table);

// TCEPI_PARTICIPANTES as the participant and proposal windows read it; rows
// are found by the whole key.
QList<CachedTable::Field> participantFields();
// The participants of one procurement, its key bound as keyParameters gives it.
QString participantsSql();
QList<QVariant> keyParameters(int empresa, const QString& numero, const QString& modalidade);

// The frame of the participant and proposal windows: the procurement's key
// above one grid, "&Salvar" and "&Voltar".
class ProcurementListWindow : public QDialog {
    Q_OBJECT
public:
    // The procurement's key, set by the caller before showing the window.
    void setNumero(const QString& numero) { m_numero = numero; }
    void setEmpresa(int empresa) { m_empresa = empresa; }
    void setModalidade(const QString& modalidade) { m_modalidade = modalidade; }
    const QString& numero() const { return m_numero; }
    int empresa() const { return m_empresa; }
    const QString& modalidade() const { return m_modalidade; }
    QTableView* grid() const { return GridPro; }

protected:
    ProcurementListWindow(const QString& objectName, const QString& caption, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // Key labels, grid and buttons, once the grid is set up.
    void layOut(int width);
    // Shows the key and opens the lists, once, when first shown.
    virtual void FormShow() = 0;
    virtual void Salvar() = 0;

    QString m_numero;
    int m_empresa = 0;
    QString m_modalidade;
    QLabel* lblLicitacao;
    QLabel* lblModalidade;
    QTableView* GridPro;
    QPushButton* btnOK;
    QPushButton* btncancelar;

private:
    bool m_opened = false;
};

} // namespace procurement
