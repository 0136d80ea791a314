# make run   - install what is missing, build and start the program
# make test  - install what is missing, build and run every test
# make test-asan - build (own folder) and run the logic tests under AddressSanitizer
#              and UndefinedBehaviorSanitizer
# make bench - build and run the benchmarks
# make fuzz  - build the fuzzers with clang and run each for a while
# make check-rtf - open prints with LibreOffice and check the PDF text
# make esempio - regenerate data/Esempio from tools/esempio/esempio.txt
# make schermate - take the README's screenshots (docs/schermate) under xvfb
# make deb - build the Debian package with CPack (in build-deb/)
# make check-deb - lintian, install the package, start it offscreen, remove it

BUILD      ?= build
BUILD_BENCH?= build-bench
BUILD_FUZZ ?= build-fuzz
BUILD_DEB  ?= build-deb
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60

PACCHETTI = cmake ninja-build g++ ccache pkg-config qt6-base-dev libgl-dev qt6-translations-l10n \
            libgtest-dev libgmock-dev libbenchmark-dev libzip-dev libssl-dev libfontconfig-dev \
            appstream desktop-file-utils poppler-utils libxml2-utils \
            fonts-liberation fonts-dejavu
PACCHETTI_RUN = xvfb
# The start-up benchmark runs the programs on an X server and a session bus.
PACCHETTI_BENCH = xvfb dbus-daemon
PACCHETTI_FUZZ = clang-14 libclang-rt-14-dev
PACCHETTI_RTF = libreoffice-writer-nogui poppler-utils
# dpkg-shlibdeps finds the dependencies; dpkg-buildflags gives Debian's hardening flags.
PACCHETTI_DEB = dpkg-dev file
PACCHETTI_CHECK_DEB = lintian

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

define installa
	@mancanti=""; for p in $(1); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || mancanti="$$mancanti $$p"; \
	done; \
	if [ -n "$$mancanti" ]; then \
	    echo "Installo:$$mancanti"; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$mancanti; \
	fi
endef

.PHONY: all setup configure build run test test-asan bench fuzz check-rtf esempio schermate deb check-deb clean format

all: build

setup:
	$(call installa,$(PACCHETTI))

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(call installa,$(PACCHETTI_RUN))
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "Nessun display: avvio sotto xvfb-run"; xvfb-run -a ./$(BUILD)/src/fatture; \
	else ./$(BUILD)/src/fatture; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Any memory fault or undefined behaviour fails the test that meets it. The
# logic and the command-line tool only: with the windows the sanitized build
# would not fit CI's time from an empty compiler cache.
test-asan: setup
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFATTURE_SANITIZER=ON -DFATTURE_GUI=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && QT_QPA_PLATFORM=offscreen \
	    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS)

bench: setup
	$(call installa,$(PACCHETTI_BENCH))
	cmake -S . -B $(BUILD_BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DFATTURE_BENCH=ON -DFATTURE_TEST=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target fatture-bench
	./$(BUILD_BENCH)/bench/fatture-bench

fuzz: setup
	$(call installa,$(PACCHETTI_FUZZ))
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFATTURE_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@for f in $(BUILD_FUZZ)/fuzz/fuzz_*; do \
	    n=$$(basename $$f); mkdir -p $(BUILD_FUZZ)/corpus/$$n; \
	    echo "== $$n"; \
	    $$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(BUILD_FUZZ)/ \
	        $(BUILD_FUZZ)/corpus/$$n fuzz/corpus/$$n || exit 1; \
	done

check-rtf: build
	$(call installa,$(PACCHETTI_RTF))
	./tests/check-rtf.sh $(BUILD)

esempio: configure
	cmake --build $(BUILD) -j $(JOBS) --target genera-esempio
	./$(BUILD)/tools/esempio/genera-esempio tools/esempio/esempio.txt data/Esempio

schermate: configure
	$(call installa,$(PACCHETTI_RUN))
	cmake --build $(BUILD) -j $(JOBS) --target genera-schermate
	xvfb-run -a -s "-screen 0 1920x1080x24" ./$(BUILD)/tools/schermate/genera-schermate docs/schermate

deb: setup
	$(call installa,$(PACCHETTI_DEB))
	cmake -S . -B $(BUILD_DEB) -G Ninja -DCMAKE_BUILD_TYPE=Release -DFATTURE_TEST=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr \
	    -DCMAKE_CXX_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
	cmake --build $(BUILD_DEB) -j $(JOBS)
	cd $(BUILD_DEB) && cpack -G DEB

check-deb: deb
	$(call installa,$(PACCHETTI_CHECK_DEB))
	./packaging/check-deb.sh $(BUILD_DEB)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_BENCH) $(BUILD_FUZZ) $(BUILD_DEB) $(BUILD_ASAN)
