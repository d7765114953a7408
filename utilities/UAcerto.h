#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Acerta Informações Gerais para Importação": moves the insertion date of a
// programme, an action or a budget unit to the month in which it must be sent.
class TfrmAcerto final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(QWidget* parent = nullptr);

    // A reference "MM.YYYY" as the first day of its month; nothing when the
    // text is not such a reference.
    static std::optional<QDate> referenceDate(const QString& reference);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Kind { Programa, Acao, Unidade };
    struct Group {
        QLineEdit* code;
        QComboBox* reference;
    };

    void load();
    void executar(Kind kind);
    void consultar(Kind kind);
    Group group(Kind kind) const;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QComboBox* cboAno;
    QComboBox* cboAno2;
    QComboBox* cboAno3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn4;
    QToolButton* btnconsulta;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* spHelp;
    QPushButton* btncancelar;
    bool m_loaded = false;
};
