/*
 * Edits the link between each application link code in VINCODIGO and its SAGRES code, with one
 * grid row per group and code. The table opens on first show, and the model mirrors it in the
 * grid. The painter colours each row using codigoInvalido, which checks the stored code against
 * the domain 01 list held in m_lista. F2 opens a TFLista lookup whose chosen code is written into
 * the current row. Salvar writes pending changes through SalvarAlteracoes, while Voltar discards
 * them and closes the table.
 */
#include "editors/URelacionarFonte.h"

#include "app/DialogServices.h"
#include "app/EditSupport.h"
#include "app/WindowStyle.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "export/Encoding.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Row colours alternate; in the painter below, the current cell and an empty or unknown SAGRES
// code override them.
const QColor kLinhaImpar(0xDA, 0xDA, 0xC5);
const QColor kLinhaPar(0xF9, 0xF9, 0xF7);
const QColor kSelecionada(0xFF, 0xB6, 0x6C);
const QColor kCodigoInvalido(0xFF, 0x80, 0x80);
const QColor kSelecionadaInvalida(0xFF, 0x00, 0x00);

// CODIGO joins group and code with a space, so two 3-character values give 7 characters, the width
// the CODIGO field declares; rows come sorted by group, then code.
const QString kSqlFonte = QStringLiteral(
    "SELECT V.VINGRUPO, V.VINCODIGO, (V.VINGRUPO||' '||V.VINCODIGO) AS CODIGO, V.VINCODIGONOME AS DESCRICAO, "
    "V.VINCODIGO_TCE\n"
    "FROM VINCODIGO V\n"
    "ORDER BY V.VINGRUPO, V.VINCODIGO");

// Builds one grid column bound to a table field by name; the flag decides whether the model
// accepts input in that column.
CachedTableModel::Column coluna(const char* campo, const QString& titulo, bool editavel) {
    CachedTableModel::Column c;
    c.field = QString::fromLatin1(campo);
    c.title = titulo;
    c.editable = editavel;
    return c;
}

} // namespace

// Only VINCODIGO_TCE is writable: the group and code pair are read-only key fields, and the two
// columns computed by the query are marked notWritten.
TFrmRelacionarFonte::TFrmRelacionarFonte(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_fonte(
          QStringLiteral("VINCODIGO"),
          {CachedTable::Field(QStringLiteral("VINGRUPO"), CachedTable::Type::Text, 3).asKey().asReadOnly(),
           CachedTable::Field(QStringLiteral("VINCODIGO"), CachedTable::Type::Text, 3).asKey().asReadOnly(),
           CachedTable::Field(QStringLiteral("CODIGO"), CachedTable::Type::Text, 7).notWritten(),
           CachedTable::Field(QStringLiteral("DESCRICAO"), CachedTable::Type::Text, 40).notWritten(),
           CachedTable::Field(QStringLiteral("VINCODIGO_TCE"), CachedTable::Type::Text, 4)},
          CachedTable::WhereMode::KeyOnly),
      m_lista(TFLista::arquivoDoDominio(QStringLiteral("01"))),
      PnTitulo(new QLabel(QStringLiteral("   Relação de Vinculos de Aplicação"), this)),
      DBGrid1(new GradeTCE(this)), lblTitulo2(new QLabel(QStringLiteral("                 ..."), this)),
      btnOK(new QPushButton(QStringLiteral("&Salvar"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)), spHelp(new QToolButton(this)) {
    setObjectName(QStringLiteral("FrmRelacionarFonte"));
    setWindowTitle(QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    // The window opens from disconnected state; the first query connects again.
    if (Tdm* dm = Tdm::current())
        dm->disconnect();

    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    styleTitlePanel(PnTitulo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    lblTitulo2->setObjectName(QStringLiteral("lblTitulo2"));
    lblTitulo2->setStyleSheet(QStringLiteral("QLabel { color: #1f3f7a; font-weight: bold; }"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setAutoDefault(false);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));

    // Column 0 is the editable SAGRES code, so the painter's col == 0 test and the first column
    // width both refer to it.
    m_modelo = new CachedTableModel(&m_fonte,
                                    {coluna("VINCODIGO_TCE", QStringLiteral(" SAGRES "), true),
                                     coluna("CODIGO", QStringLiteral(" Código"), false),
                                     coluna("DESCRICAO", QStringLiteral(" Descrição"), false)},
                                    DBGrid1);
    m_modelo->setUpView(DBGrid1);
    DBGrid1->setColumnWidth(0, 75);
    DBGrid1->setColumnWidth(1, 68);
    DBGrid1->setColumnWidth(2, 435);
    // F2 relates the row; the colours below mark the current cell.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // Selection is off, so the painter's colours alone show the current cell.
    DBGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_modelo->setPainter([this](int linha, int col) {
        CachedTableModel::CellColours c;
        c.text = QColor(Qt::black);
        // Row 0 is record 1, an odd record, so it takes kLinhaImpar; row 1 takes kLinhaPar.
        c.background = linha % 2 == 0 ? kLinhaImpar : kLinhaPar; // records counted from one
        const bool invalido = codigoInvalido(linha);
        if (invalido && col == 0)
            c.background = kCodigoInvalido;
        // The current cell wins over the invalid-code colour and takes a stronger shade when its
        // code is also invalid.
        const QModelIndex cur = DBGrid1->currentIndex();
        if (cur.isValid() && cur.row() == linha && cur.column() == col)
            c.background = invalido ? kSelecionadaInvalida : kSelecionada;
        return c;
    });

    // Clicks and key releases refresh the status line with the description of the current row's
    // code.
    connect(DBGrid1, &QTableView::clicked, this, &TFrmRelacionarFonte::atualizarStatus);
    connect(DBGrid1, &GradeTCE::keyReleased, this, &TFrmRelacionarFonte::atualizarStatus);
    connect(DBGrid1, &GradeTCE::f2Pressed, this, &TFrmRelacionarFonte::relacionar);
    connect(btnOK, &QPushButton::clicked, this, &TFrmRelacionarFonte::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TFrmRelacionarFonte::reject);
    connect(spHelp, &QToolButton::clicked, this,
            [] { OpenHelpTopic(QStringLiteral("::/IDH_Topic210.htm")); });

    auto* status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("TCE-PB: "), this));
    status->addWidget(lblTitulo2, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(spHelp);
    rodape->addWidget(new QLabel(QStringLiteral("F2 - para Localizar Vinculo"), this));
    rodape->addSpacing(16);
    rodape->addWidget(new QLabel(QStringLiteral("Setas de Direção = Navegação"), this));
    rodape->addStretch();
    rodape->addWidget(btnOK);
    rodape->addWidget(btncancelar);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 8);
    corpo->addWidget(DBGrid1, 1);
    corpo->addLayout(status);
    corpo->addLayout(rodape);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PnTitulo);
    layout->addLayout(corpo);
    resize(640, 520);
}

void TFrmRelacionarFonte::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The table opens only on the first show; later shows keep the loaded rows and any unsaved
    // edits.
    if (!m_aberta) {
        m_aberta = true;
        abrir();
    }
}

void TFrmRelacionarFonte::abrir() {
    m_fonte.close();
    // A database error is reported but does not stop the method: the model still reloads with
    // whatever rows the table holds, and the current cell is set only when a first row exists.
    try {
        if (Tdm* dm = Tdm::current())
            m_fonte.open(dm->Conexao(), kSqlFonte);
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    m_modelo->reload();
    if (m_fonte.rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    // Loading the list lets codigoInvalido and atualizarStatus check codes; until it is open,
    // every non-empty code is painted as valid.
    m_lista.carregar();
}

// A blank code is always invalid; a non-empty one is invalid only when the list is open and
// localizar finds no entry for the code passed through enc::OnlyDigits.
bool TFrmRelacionarFonte::codigoInvalido(int linha) const {
    const QString codigo = m_fonte.text(linha, QStringLiteral("VINCODIGO_TCE")).trimmed();
    if (codigo.isEmpty())
        return true;
    return m_lista.aberta() && m_lista.localizar(enc::OnlyDigits(codigo)) < 0;
}

void TFrmRelacionarFonte::atualizarStatus() {
    // Without an open list whose file exists, the label keeps its last text.
    if (!m_lista.aberta() || !ListaSagres::existe(m_lista.arquivo()))
        return;
    const int linha = DBGrid1->currentIndex().row();
    const int i =
        linha >= 0 ? m_lista.localizar(enc::OnlyDigits(m_fonte.text(linha, QStringLiteral("VINCODIGO_TCE"))))
                   : -1;
    // The description is indented by 17 spaces; an unknown code or no current row clears the
    // label, and update() repaints the window.
    lblTitulo2->setText(i >= 0 ? QString(17, QLatin1Char(' ')) + m_lista.descricao(i) : QString());
    update();
}

void TFrmRelacionarFonte::relacionar() {
    if (m_fonte.rowCount() == 0)
        return; // nothing to relate
    // With no current cell, the first row is related.
    const int linha = qMax(0, DBGrid1->currentIndex().row());
    TFLista lista(this);
    lista.setTitulo(QStringLiteral("01 - Relação de Vinculos de Aplicação"));
    lista.setDominio(QStringLiteral("01"));
    lista.setStatus(m_fonte.text(linha, QStringLiteral("CODIGO")) + QStringLiteral(" - ") +
                    m_fonte.text(linha, QStringLiteral("DESCRICAO")));
    // Cancelling the lookup changes nothing, not even the status line.
    if (ShowModalDimmed(&lista) != mrOk)
        return;
    // The lookup may just have written the list's file.
    if (ListaSagres::existe(m_lista.arquivo()))
        m_lista.carregar();
    // An empty lookup leaves the row's code as it was.
    if (!lista.isEmpty())
        m_modelo->setValue(linha, QStringLiteral("VINCODIGO_TCE"), lista.codigoAtual());
    atualizarStatus();
}

bool TFrmRelacionarFonte::btnOKClick() {
    // The grid is posted before the save, and the viewport repaints afterwards so the colours
    // follow the codes as they now stand; the result is what SalvarAlteracoes returned.
    DBGrid1->post();
    const bool ok = SalvarAlteracoes(m_fonte);
    DBGrid1->viewport()->update();
    return ok;
}

void TFrmRelacionarFonte::reject() {
    // Edits pending in the grid and in the table are dropped before the table closes, and the
    // model reloads from the closed table before the dialog is rejected.
    DBGrid1->cancel();
    m_fonte.cancelUpdates();
    m_fonte.close();
    m_modelo->reload();
    QDialog::reject();
}
