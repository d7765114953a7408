/*
 * Routes user messages to one process-wide sink. messageSink() returns the sink installed by
 * setMessageSink or ScopedMessageSink, or else a static StderrSink that prints "[TAG] title: text"
 * to standard error. The installed pointer is shared global state and is not owned here.
 */
#include "db/Messages.h"

#include <cstdio>

namespace {
MessageSink* g_sink = nullptr;

const char* iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return "AVISO";
    case MessageIcon::Error:
        return "ERRO";
    case MessageIcon::Question:
        return "PERGUNTA";
    case MessageIcon::Information:
        break;
    }
    return "INFO";
}
} // namespace

bool StderrSink::show(const UserMessage& message) {
    QString text = message.text;
    // Carriage returns become line feeds, so CR LF text prints as separate lines instead of
    // overwriting the terminal line.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "[%s] %s: %s\n", iconName(message.icon), message.title.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
    return true;
}

MessageSink& messageSink() {
    static StderrSink fallback;
    return g_sink ? *g_sink : fallback;
}

void setMessageSink(MessageSink* sink) { g_sink = sink; }

// The previous sink is saved so the destructor puts it back; nested scopes must end in reverse
// order to restore correctly.
ScopedMessageSink::ScopedMessageSink(MessageSink* sink) : m_previous(g_sink) { g_sink = sink; }
ScopedMessageSink::~ScopedMessageSink() { g_sink = m_previous; }
