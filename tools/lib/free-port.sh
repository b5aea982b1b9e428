# SPDX-License-Identifier: GPL-3.0-or-later
# free_port: a TCP port on the loopback address that nothing listens on (it may of course be
# taken between the look and its use). Sourced by tools/lib/remote-chain.sh and the end-to-end
# scripts' tests/e2e/lib/rigctl.sh.

free_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}
