#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The three programs' command lines: --help and -h to standard output with status 0, --version
# as "<program> <version>", a usage error to standard error with status 2 and nothing on
# standard output, and cat940's default device from CAT940_DEVICE.
set -euo pipefail

bin_dir=${1:?usage: command_line.sh BIN_DIR VERSION}
version=${2:?usage: command_line.sh BIN_DIR VERSION}
source "$(dirname "$0")/lib.sh"

# Runs the program; leaves status, out and err for the checks.
run() {
  local program=$1
  shift
  status=0
  "$bin_dir/$program" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

expect_help() {
  local program=$1 option=$2
  run "$program" "$option"
  [[ $status == 0 ]] || fail "$program $option: status $status, not 0"
  [[ -z $err ]] || fail "$program $option: wrote to standard error: $err"
  [[ $out == "Usage: $program"* ]] || fail "$program $option: does not begin with 'Usage: $program'"
  grep -q -- '--version' <<<"$out" || fail "$program $option: does not list --version"
}

expect_version() {
  local program=$1
  run "$program" --version
  [[ $status == 0 ]] || fail "$program --version: status $status, not 0"
  [[ -z $err ]] || fail "$program --version: wrote to standard error: $err"
  [[ $out == "$program $version" ]] || fail "$program --version: '$out', not '$program $version'"
}

expect_usage_error() {
  local program=$1
  shift
  run "$program" "$@"
  [[ $status == 2 ]] || fail "$program $*: status $status, not 2"
  [[ -z $out ]] || fail "$program $*: wrote to standard output: $out"
  [[ $err == "$program: "* ]] || fail "$program $*: the message does not begin with '$program: ': $err"
  grep -qF -- "$program --help" <<<"$err" || fail "$program $*: the message does not point to --help"
}

for program in cat940 cat940demo ts940sim; do
  [[ -x $bin_dir/$program ]] || { fail "no program $bin_dir/$program"; continue; }
  expect_help "$program" --help
  expect_help "$program" -h
  expect_version "$program"
  expect_usage_error "$program" --no-such-option
  expect_usage_error "$program" --version extra
done
expect_usage_error cat940 /dev/ttyS0 /dev/ttyS1
for program in cat940 cat940demo; do
  expect_usage_error "$program" --save-memories
  expect_usage_error "$program" --yes
  expect_usage_error "$program" --save-memories m.txt --share 4532
done
expect_usage_error cat940demo --save-memories m.txt extra
expect_usage_error cat940 --unattended --save-memories m.txt
expect_usage_error cat940demo --unattended
expect_usage_error cat940 ''
expect_usage_error cat940demo /dev/ttyS1
expect_usage_error ts940sim --link
expect_usage_error ts940sim --log
expect_usage_error ts940sim device
expect_usage_error ts940sim --pieces
expect_usage_error ts940sim --pieces 16
expect_usage_error ts940sim --pieces 0:40

# cat940's device: CAT940_DEVICE names it when no argument does; a device that is not there ends
# the program (status 1) with a message naming it, where it was named, and the serial adapters
# that are there, and advising where to mend it.
expect_missing_device() {
  local named=$1 advice=$2
  shift 2
  status=0
  env "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  err=$(cat "$work/err")
  [[ $status == 1 ]] || fail "$*: status $status, not 1"
  [[ $err == "cat940: the serial device $named is not there "* ]] ||
    fail "$*: the message does not name $named: $err"
  grep -qE '^(Serial devices here:|No USB serial adapter is plugged in)' <<<"$err" ||
    fail "$*: the message does not tell which serial devices there are: $err"
  grep -qF -- "$advice" <<<"$err" || fail "$*: the message does not advise '$advice': $err"
}
missing=$work/no-such-device
# Named by the variable: mended there or overridden on the command line, not set again.
expect_missing_device "$missing that CAT940_DEVICE names" "Correct CAT940_DEVICE where it is set" \
  CAT940_DEVICE="$missing" "$bin_dir/cat940"
grep -qF 'export CAT940_DEVICE' <<<"$err" && fail "CAT940_DEVICE set: the advice is to set it: $err"
grep -qF "    cat940 /dev/ttyUSB0" <<<"$err" || fail "CAT940_DEVICE set: no command line advised: $err"
# Named on the command line, which goes before the variable.
expect_missing_device "$missing" "export CAT940_DEVICE=/dev/ttyUSB0" \
  CAT940_DEVICE=/dev/ttyS1 "$bin_dir/cat940" "$missing"
# Named nowhere: the built-in device, said so, when this machine has none there.
if [[ ! -e /dev/ttyS1 ]]; then
  expect_missing_device /dev/ttyS1 "No device was given and CAT940_DEVICE is not set" \
    -u CAT940_DEVICE "$bin_dir/cat940"
fi

finish
