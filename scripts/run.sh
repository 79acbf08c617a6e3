#!/usr/bin/env bash
# Installs what is missing, builds, then starts the stand-in estimating service with the sample
# data and the stand-in host application with the plug-in and the sample model.
# BUILD_DIR chooses another build folder (default: build); CMAKE_BUILD_PARALLEL_LEVEL the number
# of build jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

build_dir="${BUILD_DIR:-build}"
install_missing_packages
build_project "$build_dir" PluginVorin host-app vorin-service

service="$build_dir/tools/vorin-service/vorin-service"
host_app="$build_dir/tools/host-app/host-app"
user="Администратор"
password="vorin"

service_pid=""
port_file=""
cleanup() {
    [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true
    [ -n "$port_file" ] && rm -f "$port_file"
}
trap cleanup EXIT

if [ -x "$service" ]; then
    port_file=$(mktemp)
    "$service" --port 0 --data tools/vorin-service/sample-data.json \
        --user "$user" --password "$password" >"$port_file" &
    service_pid=$!
    until grep -q 'listening on' "$port_file"; do
        if ! kill -0 "$service_pid" 2>/dev/null; then
            echo "The estimating service did not start:" >&2
            cat "$port_file" >&2
            exit 1
        fi
        sleep 0.1
    done
    address=$(sed -n 's/^listening on //p' "$port_file" | head -n 1)
    echo "Estimating service: http://$address/vorin30/ws/bim.z9ws"
    echo "User name: $user"
    echo "Password:  $password"
fi

host_command=("$host_app" --plugin-dir "$build_dir/plugins" --model Platform/host/sample-model.json)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x1000x24" "${host_command[@]}"
else
    "${host_command[@]}"
fi
