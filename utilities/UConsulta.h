#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Cosulta ...": lists the rows of a query and hands the chosen one back to
// the window that opened it.
class TfrmCosulta final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCosulta(QWidget* parent = nullptr);

    // The query without a condition, used when the search text is empty.
    QString filtro;
    // The start of the search condition, up to and including LIKE.
    QString campo;

    // The query the list is opened with when the window is shown.
    void setCommandText(const QString& sql) { m_commandText = sql; }
    const QString& commandText() const { return m_commandText; }

    // A column of the current row; empty when no row is current.
    QString value(const QString& column) const;
    bool hasCurrentRow() const;
    QTableWidget* grid() const { return DBGrid1; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open();
    void pesquisar();

    QLineEdit* ED;
    QToolButton* SpeedButton1;
    QTableWidget* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QString m_commandText;
    bool m_opened = false;
};
