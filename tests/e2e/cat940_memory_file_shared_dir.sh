#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save as root does not follow another user's symbolic link in a sticky, world-writable
# directory (as /tmp is) onto a file only root may write, as the kernel's protected_symlinks
# would not: cat940 and cat940demo refuse it with a word and the file stays as it was. Root's own
# link there, and the other user's link in a directory of that user's own, are followed. Needs
# root and useradd: a throwaway user is made for it and removed at the end.
set -euo pipefail
source "$(dirname "$0")/lib/tmux_session.sh"

build_dir=${1:?usage: cat940_memory_file_shared_dir.sh BUILD_DIR}
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/cat940" && -x "$build_dir/cat940demo" ]] || { echo "no programs in $build_dir"; exit 1; }
if [[ $(id -u) != 0 ]]; then
  echo "skipped: not root (another user's link needs a second user, made with useradd)"
  exit 77
fi
command -v useradd >/dev/null && command -v runuser >/dev/null ||
  { echo "skipped: useradd or runuser is missing"; exit 77; }

user="c940t$$"
useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
e2e_on_exit() { userdel "$user" >/dev/null 2>&1 || true; }
as_user() { runuser -u "$user" -- "$@"; }

chmod 711 "$work"  # the other user reaches the directories below
shared="$work/shared"
mkdir "$shared"
chmod 1777 "$shared"
victim="$work/roots-own"
printf 'root only\n' >"$victim"
chmod 600 "$victim"

for program in cat940 cat940demo; do
  echo "$program: another user's link in the shared directory"
  rm -f "$shared/memories.txt"
  as_user ln -s "$victim" "$shared/memories.txt"
  status=0
  args=(--save-memories "$shared/memories.txt")
  [[ $program == cat940 ]] && args+=("$work/no-rig")  # refused before the rig is looked for
  "$build_dir/$program" "${args[@]}" >"$work/out" 2>&1 || status=$?
  [[ $status == 1 ]] || fail "$program ended with $status: $(cat "$work/out")"
  grep -qF "$program: the link $shared/memories.txt belongs to another user (uid $(id -u "$user")) in the shared directory $shared: not followed, as the system itself would not; nothing saved" "$work/out" ||
    fail "$program said: $(cat "$work/out")"
  [[ "$(cat "$victim")" == "root only" ]] || fail "$program wrote through the link"
  [[ -L "$shared/memories.txt" ]] || fail "$program replaced the link"
done

echo "root's own link in the shared directory is followed"
rm -f "$shared/memories.txt"
ln -s "$victim" "$shared/memories.txt"
"$build_dir/cat940demo" --save-memories "$shared/memories.txt" >"$work/out" 2>&1 ||
  fail "the save through root's own link failed: $(cat "$work/out")"
grep -q "^1 0 " "$victim" || fail "root's own link was not followed"

echo "the user's link in the user's own directory is followed"
own="$work/users-own"
mkdir "$own"
chown "$user" "$own"
printf 'root only\n' >"$victim"
as_user ln -s "$victim" "$own/memories.txt"
"$build_dir/cat940demo" --save-memories "$own/memories.txt" >"$work/out" 2>&1 ||
  fail "the save through the user's own directory failed: $(cat "$work/out")"
grep -q "^1 0 " "$victim" || fail "the link in the user's own directory was not followed"

echo "ok"
