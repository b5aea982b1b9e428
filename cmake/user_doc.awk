# SPDX-License-Identifier: GPL-3.0-or-later
# The user's copy of a note in the source tree, for /usr/share/doc/cat940: the parts between
# "<!-- developer -->" and "<!-- end of developer -->" (building, testing, the source tree)
# and the other comment lines left out, the programs named as installed (cat940, not
# build/cat940) and the other notes as their neighbours in the same folder (sharing.md,
# screens/, not docs/...).
/^<!-- developer -->$/ { skipping = 1; next }
/^<!-- end of developer -->$/ { skipping = 0; left_out = 1; next }
skipping { next }
/^<!-- .* -->$/ { left_out = 1; next }
{
  gsub(/build\/cat940demo/, "cat940demo")
  gsub(/build\/ts940sim/, "ts940sim")
  gsub(/build\/cat940/, "cat940")
  gsub(/docs\//, "")
}
# A part left out between two blank lines leaves one of them.
left_out && /^$/ && blank { left_out = 0; next }
{ left_out = 0; blank = ($0 == ""); print }
