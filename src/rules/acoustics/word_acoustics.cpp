// From the timed phones of a word to its finished parameter tracks. The phones put what is special about them; the
// later stages fill in what is left, and fit the whole to the voice.

#include "rules/acoustics/acoustics.h"
#include "rules/acoustics/tracks.h"
#include "rules/acoustics/vowels.h"
#include "rules/driver/state.h"

namespace narrex {

void word_acoustics(Span word) {
  target_phones(word);
  KlattToken& voice = settings.cur_voice;  // now the word's own
  host_poll();
  target_nuclei(word);
  host_poll();
  set_source_tracks(word, voice);
  host_poll();
  set_default_tracks(word, voice);
  host_poll();
  scale_head_size(word, voice);
  host_poll();
  if (is_female(voice)) raise_formants(word);
  host_poll();
  if (voice.sr == 8000) limit_formants_8k(word, voice);
}

}  // namespace narrex
