/* A host that knows the library only by its ordinals, as the oldest Windows hosts do. It prints the transcription of
 * its argument, then writes the same text to braid1.wav in the current directory, where the data files must lie. */
#include <stdio.h>
#include <windows.h>

typedef int(__stdcall* Plain)(void);
typedef int(__stdcall* WithText)(const char*);
typedef int(__stdcall* Reader)(char*, int, int*);

/* Through the type that stands for any function, so that the compiler lets it be cast to the right one. */
typedef void (*AnyFunction)(void);

static AnyFunction export_number(HMODULE library, int ordinal) {
  FARPROC function = GetProcAddress(library, MAKEINTRESOURCEA(ordinal));
  if (!function) {
    fprintf(stderr, "ordinal_host: narrex32.dll has no export %d\n", ordinal);
    ExitProcess(1);
  }
  return (AnyFunction)function;
}

static void wait_for_sound(Plain output_playing) {
  MSG message;
  while (output_playing()) {
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  }
}

int main(int argc, char** argv) {
  HMODULE library = LoadLibraryA("narrex32.dll");
  if (!library || argc != 2) {
    fprintf(stderr, "usage: ordinal_host TEXT, beside narrex32.dll and its data\n");
    return 1;
  }
  Plain start = (Plain)export_number(library, 1);
  WithText process_remaining = (WithText)export_number(library, 4);
  Plain restart = (Plain)export_number(library, 7);
  Reader read_phonemes = (Reader)export_number(library, 8);
  Plain output_playing = (Plain)export_number(library, 12);
  Plain close = (Plain)export_number(library, 14);

  char text[4096];
  char block[256];
  int count = 0;
  if (start()) return fprintf(stderr, "ordinal_host: the engine did not start\n"), 1;

  snprintf(text, sizeof text, "`espr1 `esp0 %s", argv[1]);
  if (process_remaining(text)) return fprintf(stderr, "ordinal_host: the transcription failed\n"), 1;
  do {
    read_phonemes(block, (int)sizeof block - 1, &count);
    fputs(block, stdout);
  } while (count > 0);
  putchar('\n');

  snprintf(text, sizeof text, "`ef1 %s", argv[1]);
  if (restart() || process_remaining(text)) return fprintf(stderr, "ordinal_host: the sound file failed\n"), 1;
  wait_for_sound(output_playing);
  close();
  return 0;
}
