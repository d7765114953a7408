#pragma once

#include "db/CachedTable.h"
#include "procurement/RegisterSupport.h"

#include <memory>

class CachedTableModel;

// "Cadastro das Propostas": amount and outcome of each participant's
// proposal in one registered procurement.
class TFrmPropostas final : public procurement::ProcurementListWindow {
    Q_OBJECT
public:
    explicit TFrmPropostas(QWidget* parent = nullptr);
    ~TFrmPropostas() override;

    const CachedTable& cdsPRO() const { return *m_cdsPRO; }

    // The lines of the outcome column; the field keeps the leading digit.
    static const QStringList& situacoes();

private:
    void FormShow() override;
    void openList();
    void Salvar() override;

    std::unique_ptr<CachedTable> m_cdsPRO;
    std::unique_ptr<CachedTable> m_cdsPAT;
    CachedTableModel* m_model;
};
