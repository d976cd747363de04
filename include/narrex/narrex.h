/* Narrex, an English text-to-speech engine. This header is valid C and C++.
 *
 *     narrexStart();
 *     narrexProcessRemaining("Hello, world.");
 *     while (narrexOutputPlaying()) { ... dispatch messages, sleep a little ... }
 *
 * There is one engine in a process, and it has no thread of its own: make every call from the same thread. While a
 * Process call works, it dispatches that thread's messages (see narrex/messages.h). From a message, a host may call
 * narrexSetAbort, narrexFlush with a mode other than 0, narrexClose, narrexPause, narrexOutputPlaying,
 * narrexReadPhonemes and narrexGetLastError.
 *
 * Unless its comment says otherwise, a function returns 1 while an error code is pending and 0 when none is. Errors are
 * sticky: the code stays until narrexRestart or narrexFlush(0) clears it.
 *
 * Text is ASCII. Backquotes, square brackets, backslashes, vertical bars and carets have meanings in it, and one of the
 * inline commands writes files, so text from others must be escaped: see docs/input.md.
 */
#ifndef NARREX_NARREX_H
#define NARREX_NARREX_H

#include <stdint.h>

#ifdef _WIN32
#define NARREX_API
#define NARREX_CALL __stdcall
#else
#define NARREX_API __attribute__((visibility("default")))
#define NARREX_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What narrexGetLastError returns. */
enum NarrexError {
  NARREX_OK = 0,
  NARREX_ERROR_NOT_STARTED = -1, /* narrexStart has not been called, or failed with NARREX_ERROR_START */
  NARREX_ERROR_NO_MEMORY = -2,   /* the text could not be stored */
  NARREX_ERROR_RULES = -3,       /* work was aborted, an output failed, or a user dictionary is missing or faulty */
  NARREX_ERROR_START = -4, /* narrex32.nxd is missing or damaged, memory ran out, or narrexStart was called before */
  NARREX_ERROR_ENDED = -5, /* narrexEnd was called before */
  NARREX_ERROR_ABORT_REQUEST = -7, /* narrexSetAbort was called */
  NARREX_ERROR_BUSY = -8           /* the call came from a message while a Process call was working */
};

/* Starts the engine. It reads narrex32.nxd and the user dictionaries maindict.txt and rootdict.txt from the current
 * directory; each user dictionary needs at least one entry. If a file named "debug" is there too, the engine shows its
 * error reports in message boxes, or on standard error where there are none.
 *
 * Only the first call counts, even if it fails. After NARREX_ERROR_RULES, mend the dictionary and call narrexRestart.
 * After NARREX_ERROR_START, give the engine its data file or more memory, then unload the library and load it again
 * for an engine that can start anew; a host that cannot unload it needs a new process.
 */
NARREX_API int NARREX_CALL narrexStart(void);

/* WARNING: ENDS THE HOST PROCESS, through exit(0), and does not return. A host that wants to live on never calls it;
 * narrexClose gives the sound device back. */
NARREX_API int NARREX_CALL narrexEnd(void);

/* Speaks the complete sentences of the text, and keeps the rest for the next Process call. The last word is always held
 * back, so even a final full stop does not end its sentence until more text or narrexProcessRemaining follows. Split a
 * text between words: each call begins a new one.
 *
 * Returns when all the sound has been queued, which is usually before it has been played. The text is copied. With
 * NULL, the engine goes on with the stored text that it has not read yet; any other text replaces that. */
NARREX_API int NARREX_CALL narrexProcessSentences(const char* text);

/* The same, but speaks everything, an unfinished last sentence too. */
NARREX_API int NARREX_CALL narrexProcessRemaining(const char* text);

/* Only stores the text. A following Process call with NULL speaks it. */
NARREX_API int NARREX_CALL narrexProcessOneSentence(const char* text);

/* Returns the pending NarrexError and does not clear it. Both details are set to 0; either may be NULL. */
NARREX_API int NARREX_CALL narrexGetLastError(uint32_t* detail1, uint32_t* detail2);

/* Clears the error, stops the sound, forgets unfinished sentences and resets the voice and all that inline commands
 * have set. Transcription that has not been read stays, and so does the stop flag (see narrexFlush). */
NARREX_API int NARREX_CALL narrexRestart(void);

/* Moves up to `max` characters of transcription into `buffer`, followed by a NUL: the buffer must hold max + 1 bytes.
 * `*count` is set to their number, 0 when nothing is left; `count` may be NULL. This works while an error is pending.
 * Before narrexStart nothing is written.
 *
 * There is a transcription only after the inline command `espr1. */
NARREX_API int NARREX_CALL narrexReadPhonemes(char* buffer, int max, int* count);

/* With a mode other than 0: falls silent, aborts the Process call that is working, and raises the stop flag, under
 * which the engine reads and speaks nothing. With 0: lowers that flag and does narrexRestart. So to interrupt speech
 * and go on with other text, call narrexFlush(1), and narrexFlush(0) once no Process call is working. */
NARREX_API int NARREX_CALL narrexFlush(int mode);

/* Always returns 0. */
NARREX_API int NARREX_CALL narrexGetInputCharCount(void);

/* Aborts the Process call that is working; that and every later one fail with NARREX_ERROR_RULES until a restart. Sound
 * that has been queued plays on. Returns 0. */
NARREX_API int NARREX_CALL narrexSetAbort(void);

/* Returns 1 while a Process call is working or sound is still to be played, else 0. */
NARREX_API int NARREX_CALL narrexOutputPlaying(void);

/* Pauses the sound, or with 0 resumes it; a pause also holds for sound that comes later. Returns 1 if the device
 * refuses, else 0, and sets no error code. */
NARREX_API int NARREX_CALL narrexPause(int pause);

/* Stops the sound and, between utterances, closes the device or file. From a message during synthesis it raises the
 * stop flag instead, and the engine then stays silent until narrexFlush(0). Returns 0. */
NARREX_API int NARREX_CALL narrexClose(void);

#ifdef __cplusplus
}
#endif

#endif
