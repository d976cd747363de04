/* A message queue for the engine's thread, on systems that give a thread none. It is how a host reaches a Process call
 * that is working: another thread posts a callback, the engine runs it within a few milliseconds, and the callback
 * calls narrexFlush, narrexPause or narrexSetAbort. */
#ifndef NARREX_MESSAGES_H
#define NARREX_MESSAGES_H

#include "narrex/narrex.h"

#ifdef __cplusplus
extern "C" {
#endif

/* It must not throw, nor jump out. */
typedef void (*NarrexCallback)(void* argument);

/* Has `callback` called once on the engine's thread, in the order of posting. This is the only function that any thread
 * may call, though not a signal handler. Returns 1 if `callback` is NULL or memory has run out, else 0. */
NARREX_API int NARREX_CALL narrexPostMessage(NarrexCallback callback, void* argument);

/* Runs the callbacks that wait, and the timer that gives the sound device back after two seconds of silence. Call it
 * every now and then between Process calls. It does not wait. Returns 1 if anything ran, else 0. */
NARREX_API int NARREX_CALL narrexDispatchMessages(void);

#ifdef __cplusplus
}
#endif

#endif
