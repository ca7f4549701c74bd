#include "plugin/HostState.h"

#include "plugin/HostValueReport.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
bool isMessageThreadOrNone()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}

/** Holds the message thread still while it lives, when that can be had
    within the wait; on the message thread itself, or where there is none,
    there is nothing to hold. */
class MessageThreadHold
{
public:
    explicit MessageThreadHold (int timeoutMs)
        : held (isMessageThreadOrNone() || tryLock (timeoutMs))
    {
    }

    bool isHeld() const noexcept { return held; }

private:
    /** JUCE's message-manager lock waits without limit; a watchdog aborts
        the attempt after timeoutMs. */
    bool tryLock (int timeoutMs)
    {
        std::mutex mutex;
        std::condition_variable attemptEnded;
        bool ended = false;

        std::thread watchdog ([&] {
            std::unique_lock<std::mutex> guard (mutex);
            if (! attemptEnded.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return ended; }))
                lock.abort();
        });

        const auto locked = lock.tryEnter();

        {
            const std::lock_guard<std::mutex> guard (mutex);
            ended = true;
        }
        attemptEnded.notify_one();
        watchdog.join();
        return locked;
    }

    const juce::MessageManager::Lock lock; // released by its destructor, if taken
    const bool held;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadHold)
};
} // namespace

HostState::HostState (juce::AudioProcessorValueTreeState& parameters)
    : apvts (parameters)
{
}

HostState::~HostState()
{
    cancelPendingUpdate();
}

void HostState::restore (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    const MessageThreadHold hold (messageThreadWaitMs);
    if (hold.isHeld())
        replaceNow (tree);
    else
        keepForMessageThread (tree);
}

juce::ValueTree HostState::copy()
{
    if (auto waitingCopy = copyWaiting(); waitingCopy.isValid())
        return waitingCopy;

    const MessageThreadHold hold (messageThreadWaitMs);
    return apvts.copyState();
}

void HostState::replaceNow (const juce::ValueTree& tree)
{
    {
        // This restore is newer than any still waiting.
        const juce::ScopedLock lock (waitingLock);
        waiting = {};
    }
    replaceState (tree);
}

void HostState::keepForMessageThread (const juce::ValueTree& tree)
{
    {
        // A copy of its own: hosts may copy it while the caller's tree changes.
        const juce::ScopedLock lock (waitingLock);
        waiting = tree.createCopy();
    }
    triggerAsyncUpdate();
}

void HostState::replaceState (const juce::ValueTree& tree)
{
    apvts.replaceState (tree);

    // An LV2 host hears only of the values the restore changed; it is told
    // the rest too, so that its own controls show what the restore brought.
    HostValueReport::reportEveryValueToLv2Host (apvts.processor);
}

juce::ValueTree HostState::copyWaiting()
{
    const juce::ScopedLock lock (waitingLock);
    return waiting.isValid() ? waiting.createCopy() : juce::ValueTree();
}

void HostState::handleAsyncUpdate()
{
    juce::ValueTree next;
    {
        const juce::ScopedLock lock (waitingLock);
        next = waiting;
    }

    if (! next.isValid())
        return;

    // The tree changes the state it is given (parameters fill in what is
    // missing); the waiting one stays as it came, for hosts copying it meanwhile.
    replaceState (next.createCopy());

    // Until the tree holds it, a host asking for the state gets the waiting
    // one; a restore that arrived meanwhile stays waiting for the next turn.
    const juce::ScopedLock lock (waitingLock);
    if (waiting == next)
        waiting = {};
}
