# Shared by the build scripts: where the checkout is, and how to configure a tree.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# configure <tree> <build type> [cmake args...]
configure() {
    local tree="$1" type="$2"
    shift 2
    cmake -S "$root" -B "$root/build/$tree" -DCMAKE_BUILD_TYPE="$type" "$@" > "$root/build/$tree.configure.log" 2>&1 \
        || { cat "$root/build/$tree.configure.log"; return 1; }
}

build() {
    local tree="$1"
    shift
    cmake --build "$root/build/$tree" -j "$jobs" "$@"
}
