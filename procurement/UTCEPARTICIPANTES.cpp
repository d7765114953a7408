/*
 * Edits the participant list of one procurement, identified by m_empresa, m_numero and
 * m_modalidade, held in m_cdsPAT and shown in GridPro through m_model. Keys on the grid drive the
 * editing: F2 fills the current line from a supplier search, F8 deletes it, and Insert or Down
 * past the last line appends one. Salvar drops untouched new lines and checks required values on
 * changed lines. It then applies the table and reloads it by the same key.
 */
#include "procurement/UTCEPARTICIPANTES.h"

#include "app/CachedTableModel.h"
#include "app/DialogServices.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "procurement/PesqFornecedor.h"
#include "procurement/RegisterSupport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace procurement;

namespace {
// A row whose every field is NULL is a new line the user never filled in.
bool allNull(const CachedTable& t, int row) {
    for (int f = 0; f < t.fields().size(); ++f)
        if (!t.value(row, f).isNull())
            return false;
    return true;
}
} // namespace

// The table is opened on the fixed key by openList. The event filter installed on GridPro turns
// its keys into the list actions.
TFrmParticipantes::TFrmParticipantes(QWidget* parent)
    : ProcurementListWindow(QStringLiteral("FrmParticipantes"), QStringLiteral("Lista de Participantes"),
                            parent),
      m_cdsPAT(std::make_unique<CachedTable>(QStringLiteral("TCEPI_PARTICIPANTES"), participantFields(),
                                             CachedTable::WhereMode::KeyOnly)) {

    m_model = new CachedTableModel(
        m_cdsPAT.get(),
        {{QStringLiteral("NOME"),
          QStringLiteral(" PROPONENTES                        F2 Pesquisa - F8 Excluir"), 46, true},
         {QStringLiteral("DOCUMENTO"), QStringLiteral(" CPF/CNPJ"), 23, true}},
        this);
    m_model->setPainter(stripedPainter());
    m_model->setUpView(GridPro);
    GridPro->setColumnWidth(0, 326);
    GridPro->setColumnWidth(1, 163);
    GridPro->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GridPro->horizontalHeader()->setStretchLastSection(true);
    paintSelection(GridPro);
    GridPro->installEventFilter(this);

    layOut(560);
}

TFrmParticipantes::~TFrmParticipantes() {
    m_cdsPAT->close();
}

// A database error is shown, and the window stays open with whatever the model held.
void TFrmParticipantes::FormShow() {
    try {
        openList();
    } catch (const fb::DatabaseError& e) {
        TranslateDatabaseError(e.message());
    }
}

// Reloads the model after every open and selects the first row when there is one.
void TFrmParticipantes::openList() {
    m_cdsPAT->open(connection(), participantsSql(), keyParameters(m_empresa, m_numero, m_modalidade));
    m_model->reload();
    if (m_cdsPAT->rowCount() > 0)
        GridPro->setCurrentIndex(m_model->index(0, 0));
}

bool TFrmParticipantes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GridPro && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_F2:
            pesquisar();
            return true;
        case Qt::Key_F8:
            excluir();
            return true;
        case Qt::Key_Insert:
            inserir();
            return true;
        case Qt::Key_Down: {
            // Below the last row a new line opens, unless that row is itself
            // a new line still untouched.
            const int row = currentRow();
            // Example: with 3 rows and the cursor on row 2, Down appends row 3. If row 2 is itself
            // a new, all-NULL line, Down is passed on to the grid instead, so a second empty line
            // is never stacked.
            if (row == m_cdsPAT->rowCount() - 1 && !(m_cdsPAT->isInserted(row) && allNull(*m_cdsPAT, row))) {
                inserir();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Without a valid current index the first row is used, and -1 means the table is empty.
int TFrmParticipantes::currentRow() const {
    const QModelIndex index = GridPro->currentIndex();
    if (index.isValid() && index.row() < m_cdsPAT->rowCount())
        return index.row();
    return m_cdsPAT->rowCount() > 0 ? 0 : -1;
}

void TFrmParticipantes::pesquisar() {
    TFrmPesqFornecedor search(this);
    if (ShowModalDimmed(&search) != mrOk)
        return;
    // Empty name or document is stored as NULL. The three key fields are filled from the window's
    // key, so a line taken from the search always belongs to this procurement.
    const auto supplier = search.selected();
    if (!supplier) // nothing was listed: nothing to take
        return;
    int row = currentRow();
    if (row < 0) {
        row = m_cdsPAT->appendRow();
        m_model->reload();
    }
    m_model->setValue(row, QStringLiteral("EMPRESA"), qint64(m_empresa));
    m_model->setValue(row, QStringLiteral("NUMERO"), m_numero);
    m_model->setValue(row, QStringLiteral("MODALIDADE"), m_modalidade);
    m_model->setValue(row, QStringLiteral("NOME"),
                      supplier->nome.isEmpty() ? QVariant() : QVariant(supplier->nome));
    m_model->setValue(row, QStringLiteral("DOCUMENTO"),
                      supplier->documento.isEmpty() ? QVariant() : QVariant(supplier->documento));
    GridPro->setCurrentIndex(m_model->index(row, 0));
}

// After a delete the selection stays at the same position, or moves to the new last row when the
// last one was removed.
void TFrmParticipantes::excluir() {
    const int row = currentRow();
    if (row < 0)
        return;
    m_cdsPAT->deleteRow(row);
    m_model->reload();
    if (m_cdsPAT->rowCount() > 0)
        GridPro->setCurrentIndex(m_model->index(qMin(row, m_cdsPAT->rowCount() - 1), 0));
}

void TFrmParticipantes::inserir() {
    const int row = m_cdsPAT->appendRow();
    m_model->reload();
    GridPro->setCurrentIndex(m_model->index(row, 0));
}

// The loop runs backwards so deleting a row does not shift rows still to be visited. current
// follows its row: with current 3 and an empty new row 1 dropped, current becomes 2.
void TFrmParticipantes::Salvar() {
    finishCellEdit(GridPro);
    // New lines left untouched are dropped, as leaving them does; the line
    // in hand is posted like any other.
    int current = currentRow();
    for (int r = m_cdsPAT->rowCount() - 1; r >= 0; --r) {
        if (r != current && m_cdsPAT->isInserted(r) && allNull(*m_cdsPAT, r)) {
            m_cdsPAT->deleteRow(r);
            if (r < current)
                --current;
        }
    }
    m_model->reload();
    if (current >= 0)
        GridPro->setCurrentIndex(m_model->index(current, 0));
    // Only inserted or modified rows are checked. The first missing value selects its row and
    // stops before anything is applied.
    for (int r = 0; r < m_cdsPAT->rowCount(); ++r) {
        if (!m_cdsPAT->isInserted(r) && !m_cdsPAT->isModified(r))
            continue;
        const QStringList missing = m_cdsPAT->missingRequired(r);
        if (!missing.isEmpty()) {
            GridPro->setCurrentIndex(m_model->index(r, 0));
            TranslateDatabaseError(requiredFieldError(missing.first()));
            return;
        }
    }
    try {
        // When applyList fails, the model is refreshed, no success message is shown, and the table
        // is not reopened.
        if (!applyList(*m_cdsPAT)) {
            m_model->reload();
            return;
        }
        openList();
    } catch (const fb::DatabaseError& e) {
        TranslateDatabaseError(e.message());
        return;
    }
    showMessage(QStringLiteral("ATENÇÃO"), QStringLiteral("Operação Concluída Com Sucesso!"),
                MessageIcon::Information);
}
