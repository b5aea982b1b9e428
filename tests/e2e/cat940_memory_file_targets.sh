#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the memory file goes, cat940 against ts940sim and cat940demo: a save through a link
# replaces the file at the link's end, keeps its permissions and leaves the link; a FIFO, a
# directory, a device, a link to nothing and the line log's own file are refused before the rig
# is read. A load takes a file with a byte-order mark and refuses a frequency with a 1 Hz digit.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_memory_file_targets.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/cat940"
demo="$build_dir/cat940demo"
[[ -x "$program" && -x "$demo" ]] || { echo "no programs in $build_dir"; exit 1; }
source "$(dirname "$0")/lib/ts940sim.sh"

start_ts940sim

# Runs the program with the arguments; its status in $status, its output in $work/run.out.
run() {
  status=0
  "$@" >"$work/run.out" 2>&1 || status=$?
}
said() { cat "$work/run.out"; }

echo "a save through two links replaces the file at their end, 0600 kept"
mkdir "$work/synced" "$work/links"
echo "an older save" >"$work/synced/memories.txt"
chmod 0600 "$work/synced/memories.txt"
ln -s ../synced/memories.txt "$work/links/first"
ln -s "$work/links/first" "$work/links/memories.txt"
run "$program" --save-memories "$work/links/memories.txt" "$work/rig"
[[ $status == 0 ]] || fail "the save through the links ended with $status: $(said)"
[[ -L "$work/links/memories.txt" && -L "$work/links/first" ]] || fail "a link was replaced"
[[ "$(readlink "$work/links/first")" == ../synced/memories.txt ]] || fail "the link changed"
grep -qx "1 0 14350000 USB" "$work/synced/memories.txt" || fail "the file at the end is not the save"
[[ "$(stat -c %a "$work/synced/memories.txt")" == 600 ]] ||
  fail "the file's permissions became $(stat -c %a "$work/synced/memories.txt")"
[[ "$(ls -A "$work/synced")" == memories.txt && "$(ls -A "$work/links" | wc -l)" == 2 ]] ||
  fail "files left behind: $(ls -A "$work/synced" "$work/links")"

echo "targets that cannot take the file are refused before the rig is read"
mkfifo "$work/fifo"
mkdir "$work/folder"
ln -s "$work/nothing-here.txt" "$work/dangling"
ln -s loop-b "$work/loop-a"
ln -s loop-a "$work/loop-b"
refusals=(
  "$work/fifo|$work/fifo is a FIFO, not a regular file"
  "$work/folder|$work/folder is a directory, not a regular file"
  "$work/dangling|$work/dangling leads to $work/nothing-here.txt, which is not there (a link to nothing is not followed)"
  "$work/loop-a|cannot follow the link $work/loop-a: Too many levels of symbolic links"
  "$work/none/x.txt|cannot write in the directory $work/none: No such file or directory"
)
# A device: one of this test's own (root only), never one of the machine's.
if mknod "$work/full" c 1 7 2>/dev/null; then
  refusals+=("$work/full|$work/full is a character device, not a regular file")
fi
for refusal in "${refusals[@]}"; do
  target=${refusal%%|*}
  sent_before=$(computer_sent)
  run "$program" --save-memories "$target" "$work/rig"
  [[ $status == 1 ]] || fail "a save to $target ended with $status: $(said)"
  [[ "$(said)" == "cat940: ${refusal#*|}; nothing saved" ]] || fail "the save to $target said: $(said)"
  [[ "$(computer_sent)" == "$sent_before" ]] || fail "the save to $target read the rig"
done
start_shell
run_in_shell "$program" --save-memories "$work/fifo" "$work/rig"
wait_for_end 1
# The message may wrap at the edge of the pane.
screen_text | tr -d '\n' | grep -qF "cat940: $work/fifo is a FIFO, not a regular file; nothing saved" ||
  fail "no word of the FIFO on the terminal"
[[ -p "$work/fifo" && -d "$work/folder" && -L "$work/dangling" ]] || fail "a target was replaced"
[[ ! -e "$work/nothing-here.txt" ]] || fail "the link to nothing was followed"
[[ ! -e "$work/full" || -c "$work/full" ]] || fail "the device was replaced"

echo "the line log and the memory file may not be one file, however spelt"
cp "$work/synced/memories.txt" "$work/log.txt"
ln -s log.txt "$work/log-link"
for pair in "log.txt|./log.txt|--save-memories" "log-link|log.txt|--load-memories" \
  "new.txt|folder/../new.txt|--save-memories"; do
  IFS='|' read -r log memory option <<<"$pair"
  sent_before=$(computer_sent)
  status=0
  (cd "$work" && "$program" --log "$log" "$option" "$memory" rig) >"$work/run.out" 2>&1 || status=$?
  [[ $status == 2 ]] || fail "--log $log $option $memory ended with $status: $(said)"
  [[ "$(said)" == "cat940: the line log $log and the memory file $memory are one file; give the log a
file of its own." ]] || fail "--log $log $option $memory said: $(said)"
  [[ "$(computer_sent)" == "$sent_before" ]] || fail "--log $log $option $memory reached the rig"
done
cmp -s "$work/log.txt" "$work/synced/memories.txt" || fail "the log's file was changed"
[[ ! -e "$work/new.txt" ]] || fail "a log was started in the memory file"

echo "a load: a byte-order mark is no fault, a 1 Hz digit is"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$work/synced/memories.txt"; } >"$work/bom.txt"
run "$program" --load-memories "$work/bom.txt" --dry-run "$work/rig"
[[ $status == 0 && "$(said)" == "0 channels to write, 40 unchanged."$'\n'"Nothing to write." ]] ||
  fail "the file with a mark: $status, $(said)"
sed 's/^1 0 14350000 USB$/1 0 14350005 USB/' "$work/synced/memories.txt" >"$work/odd.txt"
sent_before=$(computer_sent)
run "$program" --load-memories "$work/odd.txt" --yes "$work/rig"
[[ $status == 1 ]] || fail "a 1 Hz digit ended with $status"
line=$(grep -n '^1 0 ' "$work/odd.txt" | cut -d: -f1)
grep -qxF "cat940: $work/odd.txt:$line: frequency 14350005 Hz has a 1 Hz digit (the rig tunes in 10 Hz steps)" \
  "$work/run.out" || fail "the 1 Hz digit was not told: $(said)"
[[ "$(computer_sent)" == "$sent_before" ]] || fail "a refused file reached the rig"

echo "cat940demo: the same targets"
run "$demo" --save-memories "$work/links/memories.txt"
[[ $status == 0 && -L "$work/links/memories.txt" ]] || fail "the demo's save through the links: $(said)"
grep -qx "1 0 3756000 LSB" "$work/synced/memories.txt" || fail "the demo's save is not at the end"
[[ "$(stat -c %a "$work/synced/memories.txt")" == 600 ]] || fail "the demo's save changed the permissions"
run "$demo" --save-memories "$work/fifo"
[[ $status == 1 && "$(said)" == "cat940demo: $work/fifo is a FIFO, not a regular file; nothing saved" ]] ||
  fail "the demo's save to a FIFO: $status, $(said)"
echo "ok"
