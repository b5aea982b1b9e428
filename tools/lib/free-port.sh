# SPDX-License-Identifier: GPL-3.0-or-later
# free_port: a TCP port on the loopback address that nothing listens on (it may of course be
# taken between the look and its use). Sourced by tools/lib/remote-chain.sh and the end-to-end
# scripts' tests/e2e/lib/rigctl.sh.
#
# The port is below the kernel's range of ephemeral ports: any client's connection (this look's
# own, rigctl's, a script running beside this one) takes its local port from that range, and a
# server cannot bind a port a connection holds.

free_port() {
  local port low=32768 _high
  read -r low _high </proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || true
  ((low > 11000)) || low=32768
  for _ in $(seq 50); do
    port=$((10000 + RANDOM % (low - 10000)))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}
