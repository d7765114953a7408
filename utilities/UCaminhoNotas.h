#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

// The program that opens a generated file from the export window's list.
class TfrmCaminhoNotas final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void browse();
    void save();

    QLineEdit* edCaminho;
    QToolButton* btnAbrir;
    QPushButton* btnOK;
    bool m_loaded = false;
};
