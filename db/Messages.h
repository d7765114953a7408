#pragma once

#include <QList>
#include <QString>

// The core reports to the user only through this sink: the desktop shows message
// boxes, the command line prints, tests read (and answer) what was shown.
enum class MessageIcon { Information, Warning, Error, Question };

struct UserMessage {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Returns the answer for questions (true = yes); ignored otherwise.
    virtual bool show(const UserMessage& message) = 0;
    // The application is asked to end once the current step is over.
    virtual void requestTermination() { m_terminationRequested = true; }
    bool terminationRequested() const { return m_terminationRequested; }

private:
    bool m_terminationRequested = false;
};

// Writes messages to standard error; the default sink.
class StderrSink final : public MessageSink {
public:
    bool show(const UserMessage& message) override;
};

// Keeps every message; answers questions with a preset answer.
class RecordingSink final : public MessageSink {
public:
    bool show(const UserMessage& message) override {
        shown.append(message);
        return answer;
    }
    QList<UserMessage> shown;
    bool answer = true;
};

MessageSink& messageSink();
// Does not take ownership; nullptr restores the default.
void setMessageSink(MessageSink* sink);

inline bool showMessage(const QString& title, const QString& text, MessageIcon icon) {
    return messageSink().show({title, text, icon});
}

// RAII swap of the sink, for tests and nested front-ends.
class ScopedMessageSink final {
public:
    explicit ScopedMessageSink(MessageSink* sink);
    ~ScopedMessageSink();
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink* m_previous;
};
