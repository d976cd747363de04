/*
 * Applies the adjustment in `timing` to one duration, and prints an error for a result under 3 ms,
 * which is still returned.
 */
#include "rules/prosody/prosody.h"
#include "runtime/io/logical_file.h"

namespace narrex {
namespace {

double adjusted(double ms, DurationAdjustment adjustment) {
  if (adjustment.amount == 0) return ms;
  // 20 percent of 150 ms is 30: adding gives 180, subtracting 120, and the remaining mode 30
  // itself.
  const double change = adjustment.percent ? adjustment.amount * ms / 100 : adjustment.amount;
  if (adjustment.mode == DurationAdjustment::Mode::add) return ms + change;
  if (adjustment.mode == DurationAdjustment::Mode::subtract) return ms - change;
  return change;
}

}  // namespace

double adjust_duration(double ms) {
  const double result = adjusted(ms, timing.adjustment);
  if (result < 3) lfile_puts(Lfile::cmdout, "error: adjusted duration too small; must be at least 3\n", true);
  return result;
}

}  // namespace narrex
