#!/usr/bin/env bash
# Mirvola for 64-bit Windows, cross-built on Debian with MinGW-w64 and tested
# under Wine.
#   windows.sh          builds the program and packs the portable zip and the
#                       installer into build-win/ (the default)
#   windows.sh test [CTEST OPTIONS]
#                       builds the program and its tests, then runs the tests
#                       under Wine (the test command's Windows stage); options
#                       such as -R NAME go to CTest
#   windows.sh check    packs, installs the installer silently (/S) under
#                       Wine, and starts the installed mirvola.exe on Xvfb in
#                       an empty network namespace: its window must come up
#   windows.sh deps     only the cross-built libraries
#
# GMP, Qt (qtbase) and GoogleTest are built for MinGW from Debian's source
# packages, once: they are kept under ${XDG_CACHE_HOME:-~/.cache}/mirvola/ in a
# folder named by their versions and by a digest of everything that configures
# them (this script's options and the toolchain file), and rebuilt only when
# that folder is missing. MPFR, built against that GMP, has a folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
what=${1:-pack}
jobs=$(nproc)

PACKAGES=(
  cmake ninja-build make g++ pkg-config perl m4 xz-utils ca-certificates
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  qt6-base-dev qt6-base-dev-tools # the host Qt whose tools the cross build runs
  wine64 fonts-wine nsis zip qt6-translations-l10n
  fonts-dejavu-core fonts-liberation2 fonts-noto-cjk # as on Linux, for the tests
  xvfb x11-utils # the start check
)
bash scripts/install-packages.sh "${PACKAGES[@]}"

# The source packages, named as Debian names them, and their versions.
GMP_VERSION=2:6.2.1+dfsg1-1.1
QT_VERSION=6.4.2+dfsg-10
GTEST_VERSION=1.12.1-0.2
MPFR_VERSION=4.2.0-1
HTTPLIB_VERSION=0.11.4+ds-1+deb12u1

# Shared Qt, release, only what Mirvola uses: Core, Gui, Widgets, Network
# (TLS through Windows' own Schannel) and Test; the windows and offscreen
# platform plugins (the bundled FreeType gives offscreen) and the ico plugin.
# Debian's source lacks wintab, and Qt 6.4 fails to link qwindows.dll with
# DirectWrite 3, hence those two off.
QT_OPTIONS=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_openssl=OFF -DFEATURE_schannel=ON
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_androiddeployqt=OFF -DFEATURE_ico=ON -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
  -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF
)
GMP_OPTIONS=(--host=x86_64-w64-mingw32 --enable-cxx --enable-static --disable-shared)
GTEST_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -Dgtest_force_shared_crt=ON)
MPFR_OPTIONS=(--host=x86_64-w64-mingw32 --enable-static --disable-shared)

toolchain=$root/cmake/mingw-w64.cmake
# Every version that goes into the folder counts, Debian revisions included.
digest=$(printf '%s\n' "${QT_OPTIONS[@]}" "${GMP_OPTIONS[@]}" "${GTEST_OPTIONS[@]}" \
  "$GMP_VERSION" "$QT_VERSION" "$GTEST_VERSION" "$HTTPLIB_VERSION" \
  "$(x86_64-w64-mingw32-g++-posix --version | head -1)" | cat - "$toolchain" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mirvola
gmp_upstream=${GMP_VERSION#*:} # without the epoch
deps=$cache/win64-gmp${gmp_upstream%%+*}-qt${QT_VERSION%%+*}-gtest${GTEST_VERSION%%-*}-$digest
# MPFR has a folder of its own, keyed also by the GMP it was built against, so
# that it is built without rebuilding Qt.
mpfr_digest=$(printf '%s\n' "${MPFR_OPTIONS[@]}" "$MPFR_VERSION" "${deps##*/}" | cat - "$toolchain" | sha256sum | cut -c1-12)
mpfr=$cache/win64-mpfr${MPFR_VERSION%%-*}-$mpfr_digest

# Fetches one Debian source package into the current folder through a
# deb-src list of our own, leaving the system's apt set-up untouched.
fetch_source() {
  local apt=$cache/apt
  mkdir -p "$apt/lists/partial" "$apt/cache"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  if [[ ! -f $apt/sources.list ]]; then
    local mirror
    mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    [[ -n $mirror ]] || mirror=$(awk '$1 == "deb" && $0 !~ /security/ {print $2; exit}' /etc/apt/sources.list)
    printf 'deb-src %s bookworm main\ndeb-src %s bookworm-updates main\ndeb-src http://deb.debian.org/debian-security bookworm-security main\n' \
      "$mirror" "$mirror" >"$apt/sources.list"
    apt-get "${options[@]}" update -qq
  fi
  apt-get "${options[@]}" source --download-only -qq "$1=$2"
}

# Installs straight into $deps (pkg-config files name their prefix); the
# marker says that every step finished.
build_deps() {
  [[ -f $deps/complete ]] && return 0
  local work=$cache/work
  rm -rf "$work" "$deps" && mkdir -p "$work/src" && cd "$work/src"
  fetch_source gmp "$GMP_VERSION"
  fetch_source qt6-base "$QT_VERSION"
  fetch_source googletest "$GTEST_VERSION"
  fetch_source cpp-httplib "$HTTPLIB_VERSION"
  local prefix=$deps started=$SECONDS
  mkdir -p "$prefix"

  echo "== GMP for MinGW"
  mkdir -p "$work/gmp" && tar xf gmp_*.orig.tar.* -C "$work/gmp" --strip-components=1
  # Debian's source leaves out the manual; its build needs only a makefile.
  if [[ ! -f $work/gmp/doc/Makefile.in ]]; then
    mkdir -p "$work/gmp/doc"
    printf 'all install install-data install-exec uninstall check clean distclean mostlyclean installdirs:\n' \
      >"$work/gmp/doc/Makefile.in"
  fi
  (cd "$work/gmp" && ./configure "${GMP_OPTIONS[@]}" --prefix="$prefix" \
    CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix >/dev/null &&
    make -j"$jobs" >/dev/null && make install >/dev/null)
  echo "== GMP: done at $((SECONDS - started)) s"

  echo "== GoogleTest for MinGW"
  mkdir -p "$work/gtest" && tar xf googletest_*.orig.tar.* -C "$work/gtest" --strip-components=1
  cmake -S "$work/gtest" -B "$work/gtest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    "${GTEST_OPTIONS[@]}" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$work/gtest-build" --parallel "$jobs" >/dev/null
  cmake --install "$work/gtest-build" >/dev/null
  echo "== GoogleTest: done at $((SECONDS - started)) s"

  # The single-header form of cpp-httplib for the tests' loopback servers
  # (Debian's own package is compiled for Linux).
  tar xf cpp-httplib_*.orig.tar.* -C "$work" --wildcards '*/httplib.h'
  mkdir -p "$prefix/include" && cp "$work"/*/httplib.h "$prefix/include/"

  echo "== Qt for MinGW (about half an hour on two cores)"
  mkdir -p "$work/qt" && tar xf qt6-base_*.orig.tar.* -C "$work/qt" --strip-components=1
  cmake -S "$work/qt" -B "$work/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${QT_OPTIONS[@]}" >"$work/qt-configure.log" 2>&1 ||
    { tail -40 "$work/qt-configure.log"; exit 1; }
  cmake --build "$work/qt-build" --parallel "$jobs" >"$work/qt-build.log" ||
    { tail -40 "$work/qt-build.log"; exit 1; }
  cmake --install "$work/qt-build" >/dev/null
  echo "== Qt: done at $((SECONDS - started)) s"

  rm -rf "$work"
  touch "$deps/complete"
  cd "$root"
}

# MPFR, static, for the calculator's correctly rounded powers.
build_mpfr() {
  [[ -f $mpfr/complete ]] && return 0
  local work=$cache/work-mpfr started=$SECONDS
  rm -rf "$work" "$mpfr" && mkdir -p "$work/src" && cd "$work/src"
  fetch_source mpfr4 "$MPFR_VERSION"
  echo "== MPFR for MinGW"
  mkdir -p "$work/mpfr" && tar xf mpfr4_*.orig.tar.* -C "$work/mpfr" --strip-components=1
  (cd "$work/mpfr" && ./configure "${MPFR_OPTIONS[@]}" --with-gmp="$deps" --prefix="$mpfr" \
    CC=x86_64-w64-mingw32-gcc-posix >/dev/null &&
    make -j"$jobs" >/dev/null && make install >/dev/null)
  echo "== MPFR: done at $((SECONDS - started)) s"
  rm -rf "$work"
  touch "$mpfr/complete"
  cd "$root"
}

# Runs a Windows program under Wine in the build's own prefix, with the
# cross-built Qt and MinGW's runtime on its DLL path. CTest runs every test
# through it; it is written into the build so that ctest works there alone.
write_wine_runner() {
  local runtime_dirs
  runtime_dirs=$(for dll in libstdc++-6.dll libwinpthread-1.dll; do
    dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)"
  done | sort -u | sed 's|^|Z:|; s|/|\\|g' | paste -sd ';')
  cat >"$build/wine-run" <<RUNNER
#!/usr/bin/env bash
# Generated by scripts/windows.sh.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:${deps//\//\\}\\bin;$runtime_dirs"
# The offscreen platform draws with FreeType from one font folder, the same
# families the Linux tests use.
export WINEQT_QPA_FONTDIR="Z:${build//\//\\}\\fonts"
# Wine keeps Linux's QT_* settings from Windows programs; WINEQT_* reach
# them as QT_*.
for name in \$(compgen -e | grep '^QT_'); do export "WINE\$name=\${!name}"; done
exec /usr/lib/wine/wine64 "\$@"
RUNNER
  chmod +x "$build/wine-run"
}

# A Wine prefix of the build's own, made once, with fonts for Qt to draw with
# (Qt's FreeType reads them from the Windows font folder).
prepare_wine() {
  [[ -f $build/wine/system.reg ]] && return 0
  WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  WINEPREFIX=$build/wine /usr/lib/wine/wineserver -w
  local fonts=$build/wine/drive_c/windows/Fonts
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"
}

# The tests of the last CTest run that failed only because of Wine: those that
# printed nothing in under a second (programs Wine did not start), and those
# that printed GoogleTest's summary of every test passed and no failure, yet
# ran into the time limit (programs Wine did not let end; the shortest limit
# is 300 s).
wine_failures() {
  local log=$build/Testing/Temporary
  [[ -s $log/LastTestsFailed.log ]] || return 0
  awk '
    FNR == NR { sub(/^[0-9]+:/, ""); failed[$0] = 1; next }
    /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); next }
    /^Output:$/ { getline; reading = 1; printed = 0; passed = 0; refused = 0; next }
    reading && /^<end of output>$/ { reading = 0; next }
    reading && /^\[  PASSED  \]/ { passed = 1 }
    reading && /^\[  FAILED  \]/ { refused = 1 }
    reading { printed = 1; next }
    /^Test time = / {
      if (!(name in failed)) next
      if ((!printed && $4 + 0 < 1) || (passed && !refused && $4 + 0 >= 299)) print name
    }
  ' "$log/LastTestsFailed.log" "$log/LastTest.log"
}

# -O2 as on Linux: GCC 12's -O3 warns falsely inside std::string.
# What the tests find beside them on Linux: the interface's fonts in one
# folder for the offscreen platform, and Qt's own translations, which a qt.conf
# next to the test programs points Qt at.
prepare_test_files() {
  mkdir -p "$build/fonts" "$build/translations" "$build/tests"
  ln -sf /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/liberation2/*.ttf \
    /usr/share/fonts/opentype/noto/NotoSansCJK-*.ttc "$build/fonts/"
  ln -sf /usr/share/qt6/translations/qtbase_*.qm "$build/translations/"
  printf '[Paths]\nPrefix = Z:%s\nTranslations = Z:%s\n' "$deps" "$build/translations" >"$build/tests/qt.conf"
}

configure_and_build() {
  local tests=$1
  # GMP's pkg-config files, and never the Linux system's.
  export PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig:$mpfr/lib/pkgconfig
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_FIND_ROOT_PATH="$deps;$mpfr" -DCMAKE_PREFIX_PATH="$deps;$mpfr" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DMIRVOLA_BUILD_TESTS="$tests" -DMIRVOLA_BUILD_BENCHMARKS=OFF \
    -DMIRVOLA_WERROR="${MIRVOLA_WERROR:-OFF}" -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-run" >/dev/null
  cmake --build "$build" --parallel "$jobs"
}

pack() {
  configure_and_build "${MIRVOLA_WINDOWS_TESTS:-OFF}"
  (cd "$build" && cpack -C Release >/dev/null)
  ls -l "$build"/Mirvola-*-win64.zip "$build"/Mirvola-*-win64.exe
}

# What a stage starts, ended however the script ends (a failed check, an
# error, Ctrl-C): the Wine session of the build's prefix with every Windows
# process in it, the started program and the X server of the start check.
wine_session=false
program=""
xvfb=""
display_file=""
end_started() {
  if $wine_session; then WINEPREFIX=$build/wine /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  [[ -z $program ]] || kill "$program" 2>/dev/null || true
  [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
  [[ -z $display_file ]] || rm -f "$display_file"
  wine_session=false program="" xvfb="" display_file=""
  wait 2>/dev/null || true
}
trap end_started EXIT

# The installer as a user would run it, silently, then the installed program:
# its 1000x750 window must come up. A screenshot of it is kept in the build.
check_installer() {
  # Xvfb takes the first display number nobody holds and writes it once it
  # accepts clients.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
  [[ -s $display_file ]] || { echo "windows.sh: Xvfb did not start" >&2; exit 1; }
  local display=":$(head -n 1 "$display_file")"

  # The whole Wine session runs on this display: a session begun without one
  # (its desktop process) keeps every later window off the screen.
  local wine=("env" "DISPLAY=$display" "$build/wine-run")
  WINEPREFIX=$build/wine /usr/lib/wine/wineserver -k 2>/dev/null || true
  wine_session=true
  "${wine[@]}" "$(ls "$build"/Mirvola-*-win64.exe | head -1)" /S
  local installed=$build/wine/drive_c/Program\ Files/Mirvola
  [[ -f $installed/mirvola.exe ]] || { echo "windows.sh: the installer put no mirvola.exe in Program Files" >&2; exit 1; }
  [[ -f $installed/Uninstall.exe ]] || { echo "windows.sh: the installer left no uninstaller" >&2; exit 1; }
  # Started from its own folder, as the Start-menu entry starts it.
  (cd "$build/wine/drive_c/Program Files/Mirvola" &&
    unshare -n "${wine[@]}" mirvola.exe >"$build/mirvola-wine.log" 2>&1) &
  program=$!
  local geometry=""
  for _ in $(seq 600); do
    geometry=$( (xwininfo -display "$display" -name Mirvola 2>/dev/null || true) |
      awk '/Width:/ {w=$2} /Height:/ {h=$2} END {if (w) print w "x" h}')
    [[ -n $geometry ]] && break
    sleep 0.2
  done
  if [[ -z $geometry ]]; then
    echo "windows.sh: windows on the display:" >&2
    xwininfo -display "$display" -root -tree 2>&1 | grep -E '^ +0x' | head -20 >&2 || true
    echo "windows.sh: what mirvola.exe said under Wine:" >&2
    tail -20 "$build/mirvola-wine.log" >&2 || true
  fi
  if [[ -n $geometry ]] && command -v import >/dev/null; then
    sleep 2 && import -display "$display" -window root "$build/windows-start.png" || true
  fi
  # Ends mirvola.exe, every other process of the prefix and the X server.
  end_started
  [[ $geometry == 1000x750 ]] || { echo "windows.sh: the installed mirvola.exe showed no 1000x750 window (${geometry:-none})" >&2; exit 1; }
  echo "windows.sh: installed silently under Wine; mirvola.exe came up (${geometry})"
}

build_deps
build_mpfr
[[ $what == deps ]] && exit 0

build=$root/build-win
mkdir -p "$build"
write_wine_runner
prepare_wine
case $what in
  test)
    prepare_test_files
    configure_and_build ON
    # One Wine session for the whole run, begun here with its output going
    # nowhere: a session begun by a test would hand that test's output pipe
    # to Wine's own background processes, and CTest would wait on it until
    # the last test ended. end_started ends it.
    wine_session=true
    WINEPREFIX=$build/wine /usr/lib/wine/wineserver -p
    "$build/wine-run" wineboot </dev/null >/dev/null 2>&1
    status=0
    # Without the quick loop's whole-program runs, which repeat the tests.
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 --parallel "$jobs" \
      --label-exclude quick "${@:2}") ||
      status=$?
    # What could not be checked here, and why: never a silent skip.
    skipped=$(grep -h -E '^(Skipped on|Not checked here)' "$build/Testing/Temporary/LastTest.log" | sort -u || true)
    # Wine itself now and then fails to start a program (the test fails at
    # once, printing nothing) or to end one whose tests have all passed (it
    # runs into the time limit after GoogleTest's summary). When every failure
    # is one of those, they run once more, named here, and the stage fails if
    # one fails again; any other failure fails the stage as it is.
    if ((status != 0)); then
      hiccups=$(wine_failures)
      failed=$(grep -c . "$build/Testing/Temporary/LastTestsFailed.log" || true)
      if [[ -n $hiccups ]] && (($(grep -c . <<<"$hiccups") == failed)); then
        echo "windows.sh: Wine did not start or did not end these; they run once more:"
        sed 's/^/  /' <<<"$hiccups"
        status=0
        (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --rerun-failed --output-on-failure --timeout 600) ||
          status=$?
      fi
    fi
    [[ -z $skipped ]] || echo "$skipped"
    exit $status
    ;;
  pack)
    pack
    ;;
  check)
    pack
    check_installer
    ;;
  *)
    echo "windows.sh: unknown stage '$what' (pack, check, test or deps)" >&2
    exit 2
    ;;
esac
