/*
 * Lists the proposals of one procurement (company, number, modality), one line per participant,
 * where the user types the amount and the outcome of each. The grid edits m_cdsPRO, which holds
 * the proposal rows read with the participant's name joined in. m_cdsPAT holds the participants
 * read with participantsSql. FormShow opens both tables and appends an unsaved proposal line for
 * every participant that has none, matching on the four key fields. Salvar writes the pending
 * changes through applyList and then re-reads the list. The outcome column is edited through a
 * combo of situacoes() lines, but the cell stores only the leading digit.
 */
#include "procurement/UTCEPIPROPOSTAS.h"

#include "app/CachedTableModel.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "procurement/RegisterSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace procurement;

namespace {

// The four key fields identify a proposal. NOME is filled from the join in openList and is marked
// notWritten, so saving does not send it to TCEPI_PROPOSTA.
QList<CachedTable::Field> proposalFields() {
    using T = CachedTable::Type;
    return {CachedTable::Field(QStringLiteral("EMPRESA"), T::Integer).asKey(),
            CachedTable::Field(QStringLiteral("NUMERO"), T::Text, 10).asKey(),
            CachedTable::Field(QStringLiteral("MODALIDADE"), T::Text, 30).asKey(),
            CachedTable::Field(QStringLiteral("DOCUMENTO"), T::Text, 30).asKey(),
            CachedTable::Field(QStringLiteral("VALOR"), T::Numeric),
            CachedTable::Field(QStringLiteral("SITUACAO"), T::Text, 1),
            CachedTable::Field(QStringLiteral("NOME"), T::Text, 80).notWritten()};
}

// Compares as text, ignoring case, so "abc" matches "ABC". A null value becomes an empty string,
// so null and "" also match.
bool sameText(const QVariant& a, const QVariant& b) {
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// The outcome picked from its lines; the cell keeps the leading digit.
class SituacaoDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each edit gets a new combo holding the situacoes() lines.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbSituacao"));
        combo->addItems(TFrmPropostas::situacoes());
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        const QString value = index.data(Qt::EditRole).toString().trimmed();
        // Looks for the line that starts with the stored digit, so a stored "1" selects "1 -
        // Vencedora". An empty or unmatched value leaves found at -1, and the combo then shows no
        // selection.
        int found = -1;
        for (int i = 0; i < combo->count() && !value.isEmpty(); ++i)
            if (combo->itemText(i).startsWith(value))
                found = i;
        combo->setCurrentIndex(found);
    }
    // With no selection the cell keeps its value. Otherwise only the first character is stored, so
    // "2 - Perdedora" is saved as "2", which fits the one-character SITUACAO field.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText().left(1), Qt::EditRole);
    }
};

} // namespace

// The list is built on the first call and shared by every later call and every editor.
const QStringList& TFrmPropostas::situacoes() {
    static const QStringList lines = {QStringLiteral("0 - Pesquisada"), QStringLiteral("1 - Vencedora"),
                                      QStringLiteral("2 - Perdedora")};
    return lines;
}

// Both tables save in WhereMode::KeyOnly, so an update finds its row by the key fields alone.
TFrmPropostas::TFrmPropostas(QWidget* parent)
    : ProcurementListWindow(QStringLiteral("FrmPropostas"), QStringLiteral("Cadastro das Propostas"), parent),
      m_cdsPRO(std::make_unique<CachedTable>(QStringLiteral("TCEPI_PROPOSTA"), proposalFields(),
                                             CachedTable::WhereMode::KeyOnly)),
      m_cdsPAT(std::make_unique<CachedTable>(QStringLiteral("TCEPI_PARTICIPANTES"), participantFields(),
                                             CachedTable::WhereMode::KeyOnly)) {

    // Name and document come from the participant: only amount and outcome are typed here.
    m_model = new CachedTableModel(m_cdsPRO.get(),
                                   {{QStringLiteral("NOME"), QStringLiteral(" PROPONENTE"), 36, false},
                                    {QStringLiteral("DOCUMENTO"), QStringLiteral(" CPF/CNPJ"), 17, false},
                                    {QStringLiteral("VALOR"), QStringLiteral(" VALOR"), 15, true},
                                    {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 11, true}},
                                   this);
    // The proxy wrapping m_model is set as the grid's model after setUpView, so the view shows the
    // proxy's VALOR formatting.
    m_model->setUpView(GridPro);
    GridPro->setModel(new MoneyColumnProxy(m_model, QStringLiteral("VALOR"), this));
    GridPro->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("VALOR")), new MoneyDelegate(GridPro));
    GridPro->setItemDelegateForColumn(m_model->columnOf(QStringLiteral("SITUACAO")),
                                      new SituacaoDelegate(GridPro));
    // Widths by position follow the column list above: 254 for the name, 117 for the document, 109
    // for the amount and 81 for the outcome. They are set after setUpView, so they take precedence
    // over the widths given in the list.
    GridPro->setColumnWidth(0, 254);
    GridPro->setColumnWidth(1, 117);
    GridPro->setColumnWidth(2, 109);
    GridPro->setColumnWidth(3, 81);
    GridPro->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    layOut(640);
}

// Both cached tables are closed before their unique_ptrs release them.
TFrmPropostas::~TFrmPropostas() {
    m_cdsPRO->close();
    m_cdsPAT->close();
}

// Re-reads m_cdsPRO for the current procurement. The three parameters bind in order to EMPRESA,
// NUMERO and MODALIDADE. Because of the inner join, a proposal with no matching participant row is
// not listed.
void TFrmPropostas::openList() {
    m_cdsPRO->open(connection(),
                   QStringLiteral("SELECT P.*, T.NOME FROM TCEPI_PROPOSTA  P\n"
                                  "INNER JOIN TCEPI_PARTICIPANTES T\n"
                                  "      ON T.EMPRESA = P.EMPRESA AND T.NUMERO = P.NUMERO\n"
                                  "      AND T.MODALIDADE = P.MODALIDADE AND T.DOCUMENTO = P.DOCUMENTO\n"
                                  "WHERE\n"
                                  "P.EMPRESA=?\n"
                                  "AND P.NUMERO=?\n"
                                  "AND P.MODALIDADE=?"),
                   keyParameters(m_empresa, m_numero, m_modalidade));
}

// FormShow opens the participants after the proposals, because the loop below needs both tables.
void TFrmPropostas::FormShow() {
    try {
        openList();
        m_cdsPAT->open(connection(), participantsSql(), keyParameters(m_empresa, m_numero, m_modalidade));
        // Every participant gets a proposal line; new lines reach the table
        // only when saved.
        for (int p = 0; p < m_cdsPAT->rowCount(); ++p) {
            // Linear search over the proposal rows for each participant. EMPRESA is compared as an
            // integer and the text keys through sameText, ignoring case. For example, a
            // participant whose document has no proposal row leaves found false and gets a new
            // line.
            bool found = false;
            for (int r = 0; r < m_cdsPRO->rowCount() && !found; ++r) {
                found = m_cdsPRO->value(r, QStringLiteral("EMPRESA")).toLongLong() ==
                            m_cdsPAT->value(p, QStringLiteral("EMPRESA")).toLongLong() &&
                        sameText(m_cdsPRO->value(r, QStringLiteral("NUMERO")),
                                 m_cdsPAT->value(p, QStringLiteral("NUMERO"))) &&
                        sameText(m_cdsPRO->value(r, QStringLiteral("MODALIDADE")),
                                 m_cdsPAT->value(p, QStringLiteral("MODALIDADE"))) &&
                        sameText(m_cdsPRO->value(r, QStringLiteral("DOCUMENTO")),
                                 m_cdsPAT->value(p, QStringLiteral("DOCUMENTO")));
            }
            if (found)
                continue;
            // The new line takes its key from this window's procurement and its name and document
            // from the participant. VALOR and SITUACAO stay empty until typed.
            const int row = m_cdsPRO->appendRow();
            m_cdsPRO->setValue(row, QStringLiteral("EMPRESA"), qint64(m_empresa));
            m_cdsPRO->setValue(row, QStringLiteral("NUMERO"), m_numero);
            m_cdsPRO->setValue(row, QStringLiteral("MODALIDADE"), m_modalidade);
            m_cdsPRO->setValue(row, QStringLiteral("NOME"), m_cdsPAT->value(p, QStringLiteral("NOME")));
            m_cdsPRO->setValue(row, QStringLiteral("DOCUMENTO"),
                               m_cdsPAT->value(p, QStringLiteral("DOCUMENTO")));
        }
    } catch (const fb::DatabaseError& e) {
        TranslateDatabaseError(e.message());
    }
    // The model is reloaded after the appends so it sees them. The first cell is selected only
    // when there is at least one row.
    m_model->reload();
    if (m_cdsPRO->rowCount() > 0)
        GridPro->setCurrentIndex(GridPro->model()->index(0, 0));
}

void TFrmPropostas::Salvar() {
    // Commits any cell still being edited into m_cdsPRO, so applyList sees that value too.
    finishCellEdit(GridPro);
    try {
        // When applyList reports failure, the grid is reloaded to show the cache as it now stands,
        // and no success message is shown.
        if (!applyList(*m_cdsPRO)) {
            m_model->reload();
            return;
        }
        // After a successful apply, the list is re-read, so the cache holds what the table now
        // contains, joined names included.
        openList();
        m_model->reload();
    } catch (const fb::DatabaseError& e) {
        // Returning here keeps the success message from showing after a database error.
        TranslateDatabaseError(e.message());
        return;
    }
    showMessage(QStringLiteral("ATENÇÃO"), QStringLiteral("Operação Concluída Com Sucesso!"),
                MessageIcon::Information);
}
