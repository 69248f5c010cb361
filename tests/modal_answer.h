#pragma once

// Answers the modal window a test is about to open: before the call that runs the modal
// loop, the test hands over what to do with the next modal widget. A zero-delay timer
// looks for QApplication::activeModalWidget() on every turn of the event loop (no real
// wait) and calls the answer once, with the first modal widget it finds that was not
// already modal when the answer was set up.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace modal {

// The turns of the event loop an answer waits for its window before it gives up.
inline constexpr int GIVE_UP_AFTER_TURNS = 200000;
inline constexpr char PENDING_NAME[] = "modal-answer";

// Calls answer(widget) for the next modal widget that opens, looking for it on at most
// giveUpAfterTurns turns of the event loop (more for a window that opens only after a
// long exchange).
inline void answerNext(std::function<void(QWidget*)> answer, int giveUpAfterTurns = GIVE_UP_AFTER_TURNS)
{
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QString::fromLatin1(PENDING_NAME));
    timer->setInterval(0);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    auto turns = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, before, turns, giveUpAfterTurns, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (++*turns > giveUpAfterTurns) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Drops the answers still waiting for their window: a test that expected no modal window
// calls it, so that no answer is left for a later one.
inline void cancelPending()
{
    for (QTimer* timer : qApp->findChildren<QTimer*>(QString::fromLatin1(PENDING_NAME), Qt::FindDirectChildrenOnly))
        delete timer;
}

// What a message box showed, filled in when it is answered.
struct tcShownBox
{
    bool shown = false;
    QString title;
    QString text;
};

// Answers the next message box with the given button, noting its title and text in
// *shown when a place is given (it must outlive the box).
inline void answerBox(QMessageBox::StandardButton button, tcShownBox* shown = nullptr)
{
    answerNext([button, shown](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box)
            return;
        if (shown)
            *shown = {true, box->windowTitle(), box->text()};
        if (QAbstractButton* pressed = box->button(button))
            pressed->click();
        else
            box->reject();
    });
}

} // namespace modal
