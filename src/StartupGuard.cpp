/*
 * Queues Qt's messages in one file-wide list from the guard's construction until started(), then
 * replays them in order to the handler installed before.
 */
#include "StartupGuard.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace hookelab {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler g_previous = nullptr;
QList<HeldMessage>* g_held = nullptr;

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fputs("hookelab: no display could be opened; start the lab from a graphical "
                   "session.\n",
                   stderr);
        // Ends at once, without destructors or exit handlers, before Qt can abort.
        std::_Exit(1);
    }
    // A fatal message cannot wait in the list: Qt aborts once the handler returns.
    if (type == QtFatalMsg || !g_held) {
        g_previous(type, context, text);
        return;
    }
    // The category is copied, as the context's pointer need not outlive this call.
    g_held->append({type, QByteArray(context.category ? context.category : ""), text});
}

} // namespace

StartupGuard::StartupGuard() {
    g_held = new QList<HeldMessage>;
    g_previous = qInstallMessageHandler(hold);
}

StartupGuard::~StartupGuard() {
    started();
}

void StartupGuard::started() {
    // Null after the first call, so the destructor replays nothing a second time.
    if (!g_held)
        return;
    qInstallMessageHandler(g_previous);
    const QList<HeldMessage> held = std::move(*g_held);
    delete g_held;
    g_held = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        g_previous(message.type, context, message.text);
    }
}

} // namespace hookelab
