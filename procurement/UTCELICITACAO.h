#pragma once

#include "db/CachedTable.h"

#include <QDialog>

#include <memory>

class CachedTableModel;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace procurement {
class MoneyColumnProxy;
class ReadOnlyComboBox;
} // namespace procurement

// "Cadastro de Licitações Homologadas": the register of homologated
// procurements the export sends when the register is in use, one procurement
// on the first page and the list of them on the second.
class TFrmLicitacao final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLicitacao(QWidget* parent = nullptr);
    ~TFrmLicitacao() override;

    // The procurement on the first page (cdsLICITA) and the list (cdsVIS).
    const CachedTable& cdsLICITA() const { return *m_cdsLICITA; }
    const CachedTable& cdsVIS() const { return *m_cdsVIS; }
    QTableView* grid() const { return DBGrid1; }
    // Whether the window is in edit mode (fields open for typing).
    bool isEditMode() const { return m_editMode; }

    static const QStringList& modalidades();
    static const QStringList& tiposObjeto();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RowState { Browse, Edit, Insert };

    void FormShow();
    void modoConsulta(); // browse mode
    void modoEdicao();   // edit mode
    void applyMode(bool edit);

    void Incluir();
    void Alterar();
    void Excluir();
    void Salvar();
    void Cancelar();
    void pickEntity();
    void openKeyWindow(bool proposals);
    void cboEntidadeChange(int index);
    void showChosen(const QModelIndex& index);

    // Shows the row of cdsLICITA in the fields (empty when there is none).
    void showRow();
    // Takes the fields into the row being edited; false when a required
    // value is missing (the message was shown).
    bool post();
    bool refuse(QWidget* control, const QString& message);
    void openOne(const QString& numero, qint64 empresa, const QString& modalidade);
    void reloadList(const QString& sql);

    std::unique_ptr<CachedTable> m_cdsLICITA;
    std::unique_ptr<CachedTable> m_cdsVIS;
    CachedTableModel* m_visModel;
    procurement::MoneyColumnProxy* m_visProxy;
    RowState m_state = RowState::Browse;
    bool m_editMode = false;
    bool m_opened = false;

    QTabWidget* PageControl1;
    QLineEdit* DBEdit3;
    QToolButton* spEntidade;
    QLineEdit* DBEdit1;
    procurement::ReadOnlyComboBox* DBComboBox1;
    procurement::ReadOnlyComboBox* DBComboBox2;
    QLineEdit* EvDBDateEdit1;
    QLineEdit* EvDBNumEdit1;
    QLineEdit* DBEdit2;
    QPlainTextEdit* DBMemo1;
    QComboBox* cboEntidade;
    QTableView* DBGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* btnOK;
    QPushButton* bntCancela;
    QPushButton* btnSair;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
};
