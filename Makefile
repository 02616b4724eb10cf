# Orvado: the two commands users need are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 8 ] && n=8; echo $$n)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_ARGS ?=
# make install: where to (DESTDIR stages the tree elsewhere, as packagers do).
PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all build player run install package test test-sanitize bench fuzz fuzz-run random-long oom-sweep soak classroom-load format format-check clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the player, its tools and their data: no tests, no benchmarks.
player: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target player

# Builds the player, its tools and data (not the classroom's server) and
# starts it on the sample books in build/run.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target player_run
	cd $(BUILD)/run && ./orvado

# The programs (stripped), data, sample books and manual pages under PREFIX.
# The prefix is configured too, as the player's last place to look for data.
install: $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS) --target player
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --strip

# A Debian package of the same, installed under /usr: build/orvado_*.deb.
package: player
	cd $(BUILD) && cpack -G DEB

# Builds and runs every test (and everything else).
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# unoptimised: it builds a third faster, which matters more than test speed here.
test-sanitize:
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DORVADO_SANITIZE=ON -DORVADO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench_all

fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DORVADO_FUZZ=ON -DORVADO_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

# Runs every fuzz target for FUZZ_SECONDS, all at once, from its seeds in
# fuzz/corpus/<target>; new inputs go to $(FUZZ_BUILD)/corpus/<target> and
# crashes to $(FUZZ_BUILD)/crashes/<target>-*. Fails when any target fails.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= $(basename $(notdir $(wildcard fuzz/*_fuzz.cpp)))
fuzz-run: fuzz
	@mkdir -p $(FUZZ_BUILD)/crashes
	@status=0; pids=""; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t; \
	  $(FUZZ_BUILD)/bin/$$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=10 \
	    -artifact_prefix=$(FUZZ_BUILD)/crashes/$$t- -print_final_stats=1 \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t > $(FUZZ_BUILD)/$$t.log 2>&1 & pids="$$pids $$!"; \
	done; for p in $$pids; do wait $$p || status=1; done; \
	for t in $(FUZZ_TARGETS); do echo "$$t: $$(grep -h 'stat::number_of_executed_units' $(FUZZ_BUILD)/$$t.log)"; done; \
	exit $$status

# The long random-input run of the whole application (200,000 events).
random-long: build
	ORVADO_RANDOM_EVENTS=200000 $(BUILD)/tests/random_input_tests --gtest_brief=1

# Every allocation of opening and marking each exercise of the sample books
# fails in turn, each in a run of its own (minutes; the test run does the
# same over a small book). OOM_BUILD=$(ASAN_BUILD) looks for leaks as well.
OOM_BUILD ?= $(BUILD)
oom-sweep:
	cmake --build $(OOM_BUILD) -j $(JOBS) --target out_of_memory_tests run_data
	ORVADO_OOM_SWEEP=1 $(OOM_BUILD)/tests/out_of_memory_tests --gtest_filter='OutOfMemorySweep.*' --gtest_brief=1

# The installed player (make install into a staging folder) in tmux for
# SOAK_MINUTES with random keys and mouse, keeping answers, then ended every
# way a session ends; fails on a crash, a hang, memory that grows or an
# answer not kept. SOAK_PLAYER runs another binary instead.
SOAK_MINUTES ?= 5
SOAK_ROOT    := $(abspath $(BUILD))/soak-root
SOAK_PLAYER  ?= $(SOAK_ROOT)$(PREFIX)/bin/orvado
soak:
	rm -rf $(SOAK_ROOT)
	$(MAKE) --no-print-directory install DESTDIR=$(SOAK_ROOT)
	python3 tests/soak/soak.py --minutes $(SOAK_MINUTES) --player $(SOAK_PLAYER) \
	  --books $(SOAK_ROOT)$(PREFIX)/share/orvado/books $(if $(SOAK_SEED),--seed $(SOAK_SEED))

# The classroom under load on the loopback: LOAD_LEARNERS WebSocket learners
# typing and marking for LOAD_SECONDS; prints the key-to-echo latency and
# the memory per learner, and fails when a report was not handed in.
LOAD_LEARNERS ?= 50
LOAD_SECONDS  ?= 300
classroom-load: player
	/usr/bin/python3 tests/classroom/load_test.py $(BUILD)/bin/orvado-classroom $(BUILD)/run/orvado \
	  $(BUILD)/run/ENGLISH.BK --learners $(LOAD_LEARNERS) --seconds $(LOAD_SECONDS)

# Every C++ source as .clang-format lays it out: `format` rewrites, `format-check` only looks.
FORMATTED = $(shell git ls-files '*.cpp' '*.h' '*.cpp.in' 2>/dev/null)
format:
	@clang-format -i $(FORMATTED)

format-check:
	@clang-format --dry-run --Werror $(FORMATTED) && echo "format-check: every source is laid out as .clang-format says"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
