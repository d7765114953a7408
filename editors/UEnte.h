/*
 * Declares the dialog that loads four PCEPB parameters into its fields once, on the first show,
 * and writes them back when Salvar is clicked.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Parâmetros de Configuração ...": the transfer parameters of the parameter file.
class TFrmEnte final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnte(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void save();

    QLineEdit* edEnte;
    QLineEdit* edReceita;
    QLineEdit* edDespesa;
    QGroupBox* gbLicitacao;
    QCheckBox* chLicita;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    bool m_loaded = false;
};
