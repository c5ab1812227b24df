#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   ./vek.sh run [ARGS]   install what is missing, build, start the program
#   ./vek.sh test         install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    build-essential cmake ninja-build pkg-config python3
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev llvm clang-format clang-tidy
    qt6-base-dev qt6-webengine-dev qt6-pdf-dev qt6-declarative-dev libgl-dev qt6-translations-l10n
    fonts-dejavu-core poppler-utils libxlsxwriter-dev python3-openpyxl
)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

JOBS=$(nproc)

build_release() {
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build/release -j "$JOBS"
}

build_sanitized() {
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_GUI=OFF \
        -DVEK_BENCH=OFF -DVEK_SANITIZE=ON >/dev/null
    cmake --build build/asan -j "$JOBS"
}

case "${1:-}" in
run)
    shift
    install_packages
    build_release
    if [ -x build/release/app/vek ]; then
        exec build/release/app/vek "$@"
    fi
    exec build/release/tools/vektool "$@"
    ;;
test)
    install_packages
    export QT_QPA_PLATFORM=offscreen
    export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
    build_release
    echo "== lint (clang-format, clang-tidy)"
    .ci/lint build/release -j "$JOBS"
    echo "== tests (release build)"
    ctest --test-dir build/release --output-on-failure -j "$JOBS"
    build_sanitized
    echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build/asan --output-on-failure -j "$JOBS"
    ;;
*)
    echo "usage: $0 run [ARGS] | $0 test" >&2
    exit 2
    ;;
esac
