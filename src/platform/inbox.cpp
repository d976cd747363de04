#include "platform/inbox.h"

#include <atomic>
#include <new>
#include <utility>

#include "platform/platform.h"

namespace narrex::platform {
namespace {

struct Message {
  MessageCallback callback;
  void* argument;
  Message* next;
};

// No lock, so that looking into an empty inbox is two loads; no destructor, so that it outlasts every exit handler.
struct Inbox {
  std::atomic<Message*> posted = nullptr;  // newest first; any thread pushes, the host's takes the whole list
  Message* taken = nullptr;                // oldest first; the host thread's own
};

constinit Inbox inbox;

// Moves what has been posted behind what was taken before; false when that leaves nothing to run.
bool take_posted() {
  if (inbox.posted.load(std::memory_order_relaxed)) {
    Message** end = &inbox.taken;
    while (*end) end = &(*end)->next;
    for (Message* newest = inbox.posted.exchange(nullptr, std::memory_order_acquire); newest;) {
      Message* older = std::exchange(newest->next, *end);
      *end = std::exchange(newest, older);
    }
  }
  return inbox.taken != nullptr;
}

// The message leaves the list before it runs: it may dispatch the others itself, or end the process.
void run_oldest() {
  const Message message = *inbox.taken;
  delete std::exchange(inbox.taken, message.next);
  message.callback(message.argument);
}

}  // namespace

bool post_message(MessageCallback callback, void* argument) {
  auto* message = new (std::nothrow) Message{callback, argument, inbox.posted.load(std::memory_order_relaxed)};
  if (!message) return false;
  while (!inbox.posted.compare_exchange_weak(message->next, message, std::memory_order_release)) continue;
  return true;
}

bool run_posted_message() {
  if (!inbox.taken && !take_posted()) return false;
  run_oldest();
  return true;
}

bool run_posted_messages() {
  if (!take_posted()) return false;
  while (inbox.taken) run_oldest();
  return true;
}

}  // namespace narrex::platform
