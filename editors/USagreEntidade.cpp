/*
 * Edits the SAGRES code (CODAUDESP) of each accounting entity in TABEMPRESA through a cached table
 * shown in a grid by a CachedTableModel. The constructor builds the widgets and model and drops
 * the current database connection; the table is read only on the first show, so hiding and showing
 * the dialog again keeps edits in place. OK posts the grid's pending edit and saves through
 * SalvarAlteracoes, leaving the window open, while Voltar goes to QDialog::reject with nothing
 * saved.
 */
#include "editors/USagreEntidade.h"

#include "app/CachedTableModel.h"
#include "app/DialogServices.h"
#include "app/EditSupport.h"
#include "app/WindowStyle.h"
#include "db/DataModule.h"
#include "db/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Field = CachedTable::Field;
using Type = CachedTable::Type;

// Each changed row is found by its key and the values read of the columns it
// changes; the name is shown, never written.
CachedTable entityList() {
    return CachedTable(QStringLiteral("TABEMPRESA"),
                       {Field(QStringLiteral("EMPRESA"), Type::Integer).asKey().asReadOnly(),
                        Field(QStringLiteral("NOME"), Type::Text, 80).asRequired().notWritten(),
                        Field(QStringLiteral("CODAUDESP"), Type::Integer)},
                       CachedTable::WhereMode::Changed);
}

} // namespace

// CustomizeWindowHint turns off the default frame buttons, so only the title, system menu and
// close button listed here are shown; there is no minimise or maximise.
TFSagreEntidade::TFSagreEntidade(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_entidade(entityList()), DBGrid1(new QTableView(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)), spHelp(new QToolButton(this)) {
    setObjectName(QStringLiteral("FSagreEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (QORA - SAGRES)"));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));

    m_model = new CachedTableModel(&m_entidade,
                                   {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 8},
                                    {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"), 50},
                                    {QStringLiteral("CODAUDESP"), QStringLiteral("Código SAGRES"), 14, true}},
                                   this);
    m_model->setPainter([](int row, int) {
        // Rows striped by record number (the first is odd).
        return CachedTableModel::CellColours{QColor(row % 2 == 0 ? 0xEFEFE6 : 0xF7F7EF), QColor(Qt::black)};
    });
    m_model->setUpView(DBGrid1);
    DBGrid1->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: #F7DE9C; selection-color: black; }"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    // Esc closes the window through reject(); changes not saved go with it.
    btncancelar->setAutoDefault(false);
    // Neither button is auto-default, so pressing Enter while editing in the grid does not fire OK
    // or Voltar.
    btnOK->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TFSagreEntidade::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(spHelp, &QToolButton::clicked, this,
            [] { OpenHelpTopic(QStringLiteral("::/IDH_Topic200.htm")); });

    auto* title =
        titlePanel(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SAGRES"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(spHelp);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btncancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    // The editing windows start from a fresh connection.
    if (Tdm* dm = Tdm::current())
        dm->disconnect();
}

// The m_opened flag makes open() run on the first show only, before the base handler paints the
// dialog; a later show keeps the rows and any unsaved edits.
void TFSagreEntidade::showEvent(QShowEvent* event) {
    if (!m_opened) {
        m_opened = true;
        open();
    }
    QDialog::showEvent(event);
}

// Without a current data module nothing is loaded. A database error is shown but the model is
// still reloaded, so the grid reflects whatever the table holds, possibly no rows; with rows, the
// cursor lands on the first row's Código SAGRES cell, the column to be filled in.
void TFSagreEntidade::open() {
    Tdm* dm = Tdm::current();
    if (!dm)
        return;
    try {
        m_entidade.open(dm->Conexao(), QStringLiteral("select * from TABEMPRESA"));
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    m_model->reload();
    if (m_entidade.rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, m_model->columnOf(QStringLiteral("CODAUDESP"))));
}

void TFSagreEntidade::btnOKClick() {
    // The grid's pending edit is posted first so that the value still being typed is part of what
    // SalvarAlteracoes writes.
    CachedTableModel::postEdit(DBGrid1);
    SalvarAlteracoes(m_entidade, QStringLiteral("Alteração Salva Com Sucesso!"));
}
