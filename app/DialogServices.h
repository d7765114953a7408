#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;
class QTimer;

// Modal results as the callers test them: 0 only when nothing was shown.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// Dimmed copy of the screen behind a modal dialog; one per nesting level.
class TFrmFundo final : public QDialog {
    Q_OBJECT
public:
    static constexpr int Levels = 5;

    TFrmFundo(int level, QDialog* dialog, QWidget* parent);
    int level() const { return m_level; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDialog();

    int m_level;
    QPointer<QDialog> X; // the dialog shown above this background
    QTimer* Timer1;
};

// Shows an already created dialog modally above a dimmed background and returns
// its modal result (mrCancel when it was rejected). Five levels can be open at
// once; a sixth call shows nothing and returns mrNone. The caller keeps the dialog.
int ShowModalDimmed(QDialog* dialog);
// The background of a level (1 to 5) while it is in use, else nullptr.
TFrmFundo* dimmedBackground(int level);
// How many levels are in use.
int dimmedLevelsInUse();

// Starts a program with its arguments (no shell in between) and returns at once;
// false when it could not be started.
bool RunProgram(const QString& program, const QStringList& arguments = {});

// The help file beside the executable.
QString helpFilePath();
// Asks the help viewer to show a topic of the help file, e.g. "::/IDH_Topic190.htm".
void OpenHelpTopic(const QString& topic);

// Borderless window shown during the long steps of the export.
class Tfrmaguarde final : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmaguarde(QWidget* parent = nullptr);

    // The step being waited for, under "Aguarde...".
    void setStep(const QString& text);
    QProgressBar* progress() const { return PROGRESS; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblCaption;
    QLabel* lblStep;
    QProgressBar* PROGRESS;
};
