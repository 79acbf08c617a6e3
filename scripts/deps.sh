# Installs the Debian packages the build needs, only those missing; sourced by the other scripts.
required_packages=(
    cmake g++ make pkg-config
    qtbase5-dev qttools5-dev qttools5-dev-tools
    libboost-dev
    gsoap libgsoap-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libxml2-dev
    xvfb xauth
)

install_missing_packages() {
    local missing=()
    local package
    for package in "${required_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The number of parallel jobs: the value of the named variable when it is set, all cores otherwise.
parallel_level() {
    local level="${!1:-}"
    echo "${level:-$(nproc)}"
}

# build_project DIR [TARGET...]: configures and builds the given targets (all by default), with
# CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set.
build_project() {
    local build_dir="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}"
    cmake --build "$build_dir" -j"$(parallel_level CMAKE_BUILD_PARALLEL_LEVEL)" "${targets[@]}"
}
