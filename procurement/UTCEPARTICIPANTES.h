#pragma once

#include "db/CachedTable.h"
#include "procurement/RegisterSupport.h"

#include <memory>

class CachedTableModel;

// "Lista de Participantes": the bidders of one registered procurement, picked
// from the supplier register.
class TFrmParticipantes final : public procurement::ProcurementListWindow {
    Q_OBJECT
public:
    explicit TFrmParticipantes(QWidget* parent = nullptr);
    ~TFrmParticipantes() override;

    const CachedTable& cdsPAT() const { return *m_cdsPAT; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow() override;
    void openList();
    void pesquisar(); // F2
    void excluir();   // F8
    void inserir();   // Insert, or moving below the last row
    void Salvar() override;
    int currentRow() const;

    std::unique_ptr<CachedTable> m_cdsPAT;
    CachedTableModel* m_model;
};
