/*
 * Edits the transfer parameters kept in the PCEPB section of the parameter file: the transferring
 * entity's code, the extra-budget revenue and expense codes, and a hidden bidding switch. The
 * constructor only builds the widgets. The first show fills them from the file through load.
 * Salvar writes all four back through save and leaves the dialog open, while Voltar rejects
 * without writing. UM9 reads the revenue and expense codes saved here to leave those items out of
 * its relationship lists.
 */
#include "editors/UEnte.h"

#include "app/WindowStyle.h"
#include "db/IniFile.h"
#include "db/Messages.h"
#include "db/ParamFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds an explanatory label in the dialog's note colour; the parent only sets ownership, so the
// caller still has to place the label in a layout.
QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { color: #1f3f7a; }"));
    return label;
}
} // namespace

// The window flags give a title bar without the system close, minimise or maximise buttons, which
// leaves Voltar or Esc as the way out. Every widget is a child of the dialog, so Qt deletes it
// with the dialog.
TFrmEnte::TFrmEnte(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      edEnte(new QLineEdit(this)), edReceita(new QLineEdit(this)), edDespesa(new QLineEdit(this)),
      gbLicitacao(new QGroupBox(QStringLiteral("..:: Parâmetros de Licitação ::.."), this)),
      chLicita(
          new QCheckBox(QStringLiteral("Usar Cadastro de Licitação do Módulo TCE-PI (QORA 8)"), gbLicitacao)),
      btnOK(new QPushButton(QStringLiteral("&Salvar"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)) {
    setObjectName(QStringLiteral("FrmEnte"));
    setWindowTitle(QStringLiteral("Parâmetros de Configuração ..."));
    edEnte->setObjectName(QStringLiteral("edEnte"));
    edReceita->setObjectName(QStringLiteral("edReceita"));
    edDespesa->setObjectName(QStringLiteral("edDespesa"));
    chLicita->setObjectName(QStringLiteral("chLicita"));
    gbLicitacao->setObjectName(QStringLiteral("gbLicitacao"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));

    // The entity code field and its note share one group box; the note's parent is the box, so it
    // is laid out inside it.
    auto* gbEnte = new QGroupBox(QStringLiteral("..:: Código da Unidade Gestora transferidora  ::.."), this);
    auto* enteLayout = new QVBoxLayout(gbEnte);
    enteLayout->addWidget(edEnte);
    enteLayout->addWidget(note(QStringLiteral("Obs: Informe o Código do SAGRES para a \n"
                                              "Entidade que Transfere para a Prefeitura (Código da Câmara)"),
                               gbEnte));

    auto* gbReceita = new QGroupBox(QStringLiteral("Código da Receita Extra"), this);
    (new QVBoxLayout(gbReceita))->addWidget(edReceita);
    auto* gbDespesa = new QGroupBox(QStringLiteral("Código da Despesa Extra"), this);
    (new QVBoxLayout(gbDespesa))->addWidget(edDespesa);
    auto* codes = new QHBoxLayout;
    codes->addWidget(gbReceita);
    codes->addWidget(gbDespesa);

    (new QVBoxLayout(gbLicitacao))->addWidget(chLicita);
    // The switch is kept by the file, not chosen here: it only travels through.
    gbLicitacao->setVisible(false);

    // Shown as a second note between the entity box and the two code boxes; the embedded newlines
    // give the line breaks, since the label does not wrap by default.
    const QString transfers =
        QStringLiteral("Obs: Informe o Códido de Receita e Despesa Extra-Orçamentária usado\n"
                       "para fazer Transferências para a Câmara.\n"
                       "\n"
                       "A Orientação do TCE é que seja informado no Arquivo de Transferências \n"
                       "Recebidas e ou Concedidas Somente as Transferências Relacionadas com \n"
                       "a Câmara Municipal, as Demais devem ser Relacionadas em Receita e ou\n"
                       "Despesa Extra-Orçamentária.\n"
                       "\n"
                       "Preencha os Campos abaixo com suas Respectivas Codificações:");

    // Enter in any line edit triggers Salvar, which saves but keeps the dialog open; Voltar never
    // becomes the default, even while it has focus.
    btnOK->setDefault(true);
    btncancelar->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TFrmEnte::save);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btncancelar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(gbEnte);
    body->addWidget(note(transfers, this));
    body->addLayout(codes);
    body->addWidget(gbLicitacao);
    body->addStretch();
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    // Zero outer margins let the title panel span the full width, while the body keeps its own
    // margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titlePanel(QStringLiteral("  Parâmetros de Configuração ..."), this));
    layout->addLayout(body);
}

// Loads only on the first show, and before the base show handling, so the fields are filled when
// the window first appears and anything typed is kept if the dialog is shown again.
void TFrmEnte::showEvent(QShowEvent* event) {
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void TFrmEnte::load() {
    // Set first, so a later show never reloads, even if a read below returns empty.
    m_loaded = true;
    edEnte->setText(ParamFile::read(ParamFile::PCEPB, ParamFile::ENTE_TRANS));
    edReceita->setText(ParamFile::read(ParamFile::PCEPB, ParamFile::CAM_REC_EXTRA));
    edDespesa->setText(ParamFile::read(ParamFile::PCEPB, ParamFile::CAM_DEP_EXTRA));
    // Only the exact text "1" checks the box. A stored "S", an empty value or a missing key leaves
    // it unchecked, and the next save then writes "0".
    chLicita->setChecked(ParamFile::read(ParamFile::PCEPB, ParamFile::LICITACAO) == u"1");
}

void TFrmEnte::save() {
    // The keys are written in order. If one write throws, the keys after it are not written, only
    // the error is shown, and no success message follows.
    try {
        ParamFile::write(ParamFile::PCEPB, ParamFile::ENTE_TRANS, edEnte->text());
        ParamFile::write(ParamFile::PCEPB, ParamFile::CAM_REC_EXTRA, edReceita->text());
        ParamFile::write(ParamFile::PCEPB, ParamFile::CAM_DEP_EXTRA, edDespesa->text());
        // The hidden checkbox is still written back, so a stored "1" survives a save of the other
        // fields.
        ParamFile::write(ParamFile::PCEPB, ParamFile::LICITACAO,
                         chLicita->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const IniFileError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        return;
    }
    showMessage(QStringLiteral("ATENÇÃO"), QStringLiteral("Parâmetro Salvo Com Sucesso!"),
                MessageIcon::Information);
}
