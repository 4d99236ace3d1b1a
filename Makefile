# Two commands do everything on a fresh Debian 12 machine:
#   make run    install what is missing, build and start the lab
#   make test   install what is missing, build and run the whole test suite
PRESET ?= ci
BUILD_DIR = build/$(PRESET)

.PHONY: all deps test-deps configure build run check test native-test clean
JOBS ?= $(shell nproc)

all: build

# The native builds compile through ccache, kept in ~/.cache/ccache and shared by every clone on
# the machine: paths are hashed relative to the clone, so a fresh clone of the same sources (as
# CI makes) takes the objects a session compiled. Their debug information then names the build
# directory of the clone that compiled them first. `make CCACHE=` builds without it.
CCACHE ?= ccache
export HOOKELAB_COMPILER_LAUNCHER = $(if $(CCACHE),env;CCACHE_BASEDIR=$(CURDIR);CCACHE_NOHASHDIR=true;$(CCACHE))

deps:
	@sh scripts/setup-deps.sh $(if $(CCACHE),ccache)

# What the tests need beyond the build, installed before the build is configured so that every
# test that needs them is there. The soak test and the error-box suites on xcb, the AT-SPI test,
# the test of the windows on real X desktops of classroom sizes, the photo windows' test and the
# strace walkthrough on X11 (with and without a session bus) run the program on private desktops
# (scripts/with-desktop.sh: Xvfb and openbox); they read the windows with the X tools, lay the
# screen out as monitors and shrink it with xrandr, and click with xdotool.
TEST_PACKAGES = xvfb openbox dbus-x11 at-spi2-core python3-pyatspi x11-utils x11-xserver-utils xdotool xauth

test-deps:
	@sh scripts/setup-deps.sh $(TEST_PACKAGES)

configure: deps
	@cmake --preset $(PRESET) -DCMAKE_CXX_COMPILER_LAUNCHER="$(HOOKELAB_COMPILER_LAUNCHER)" >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j$(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ] && [ -z "$${QT_QPA_PLATFORM:-}" ]; then \
	    echo "hookelab: no display found (DISPLAY is not set); start it from a graphical session." >&2; exit 1; fi
	@$(BUILD_DIR)/src/hookelab

# The quick lane while working: the format check, the build, and the core and offscreen GUI
# tests, with a short soak walk; no desktop, strace, sanitizer, fuzz or Windows stage.
CHECK_SOAK_STEPS ?= 1000
check: deps
	@$(MAKE) --no-print-directory format-check
	@$(MAKE) --no-print-directory build
	@HOOKELAB_SOAK_STEPS=$(CHECK_SOAK_STEPS) ctest --preset $(PRESET) -j$(JOBS) -L '^(core|gui|assets)$$'

# The whole suite, as CI runs it: the format check, then the stages below, each a target of its
# own, side by side where the machine has the cores (scripts/stages.sh: one stage per two cores,
# one after another on two), each logged in build/logs/STAGE.log. A new stage is one line here.
TEST_STAGES += native-test   # the unit, GUI, soak, desktop and strace tests; the packages checked
TEST_STAGES += asan-test     # the same tests built with the sanitizers
TEST_STAGES += windows-test  # the Windows build's tests under Wine, its packages installed
TEST_STAGES += debian13-test # the program, its tests and its package on Debian 13 (Qt 6.8)
TEST_STAGES += fuzz-short    # a short run of each fuzz target
TEST_STAGES += portable-test # the portable build started in a bare Debian 11 root
# The native build comes first, as two stages use it (its tests, and the portable start test's
# reference pages). The stages then take it as it is (NATIVE_BUILT), so that no two of them
# configure or build in one directory at once.
NATIVE_BUILD = $(if $(NATIVE_BUILT),,build)
test: test-deps
	@$(MAKE) --no-print-directory format-check
	@$(MAKE) --no-print-directory build
	@NATIVE_BUILT=1 sh scripts/stages.sh $(TEST_STAGES)

# The native build's whole ctest suite, then its Debian package and RPM with their validators.
native-test: test-deps $(NATIVE_BUILD)
	@ctest --preset $(PRESET) -j$(JOBS)
	@sh packaging/check.sh

clean:
	rm -rf build

# Every C++ source in the layout .clang-format gives it, by the one pinned clang-format; the
# first step of make test.
FORMAT_DIRS = src tests tools bench fuzz
.PHONY: format-check format
format-check:
	@sh scripts/setup-deps.sh clang-format-14
	@find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | \
	    xargs -0 clang-format-14 --dry-run --Werror

# The same files rewritten in that layout.
format:
	@sh scripts/setup-deps.sh clang-format-14
	@find $(FORMAT_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format-14 -i

# The Debian package and the RPM, built by CPack from the same files:
# build/$(PRESET)/hookelab_<version>_<arch>.deb and hookelab-<version>-1.<arch>.rpm.
.PHONY: package
package: build
	@sh scripts/setup-deps.sh dpkg-dev rpm
	@cd $(BUILD_DIR) && cpack -G "DEB;RPM"

# Benchmarks: every figure as a ratio against its baseline (see docs/performance.md).
.PHONY: bench
bench:
	@sh scripts/setup-deps.sh hyperfine libbenchmark-dev xvfb xauth
	@sh bench/run.sh $(PRESET)

# The lab on Debian 13 and its Qt 6.8, in a Debian 13 root made with debootstrap and kept in
# ${HOOKELAB_CACHE:-~/.cache/hookelab}/ for the day (scripts/debian13/test.sh): the build, the
# offscreen suite, the desktop tests on Xvfb servers of this machine, and the Debian 13 package
# checked with lintian, in build/debian13/.
DEBIAN13_JOBS ?= $(shell n=$(JOBS); [ $$n -gt 6 ] && n=6; echo $$n)
.PHONY: debian13-test
debian13-test: test-deps
	@sh scripts/debian13/test.sh $(DEBIAN13_JOBS)

# The portable Linux program for glibc 2.31 and newer: Qt's base module and the lab built in a
# Debian 11 root (kept in ${HOOKELAB_CACHE:-~/.cache/hookelab}/portable/, Qt while its version
# and recipe stay), with every library it needs beyond the system's beside it, in
# build/portable/hookelab-<version>-linux-x86_64.tar.gz (see docs/portable.md).
PORTABLE_JOBS ?= $(shell n=$(JOBS); [ $$n -gt 6 ] && n=6; echo $$n)
.PHONY: portable portable-test
portable:
	@sh scripts/portable/build.sh $(PORTABLE_JOBS)

# The tarball unpacked and started in a bare Debian 11 root on an Xvfb server of this machine,
# and walked from the title page to the test page.
portable-test: test-deps $(NATIVE_BUILD) portable
	@sh scripts/portable/test.sh $(BUILD_DIR)

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
.PHONY: asan-test
asan-test: deps test-deps
	@cmake --preset asan -DCMAKE_CXX_COMPILER_LAUNCHER="$(HOOKELAB_COMPILER_LAUNCHER)" >/dev/null
	@cmake --build --preset asan -j$(JOBS)
	@ctest --preset asan -j$(JOBS)

# A short run of each fuzz target (fuzz/run.sh SECONDS for longer ones).
.PHONY: fuzz-short
fuzz-short:
	@sh scripts/setup-deps.sh clang-14 libclang-rt-14-dev libjpeg-turbo-progs
	@sh fuzz/run.sh 20

# Windows, cross-built here with MinGW-w64 against a static Qt made from Debian's sources (kept
# in build/windows/cache): build/windows/hookelab-<version>-setup.exe and the test programs.
WINDOWS_JOBS ?= $(JOBS)
.PHONY: windows windows-test
windows: deps
	@sh scripts/windows/build.sh $(WINDOWS_JOBS)

# The Windows tests under Wine (see docs/windows.md), and the installer installed and removed.
windows-test: windows
	@sh scripts/windows/test.sh
