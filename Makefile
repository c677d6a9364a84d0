BUILD_DIR ?= build
SANITIZE_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
# Seconds each fuzz target runs.
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all \
	-fno-omit-frame-pointer

.PHONY: deps test-deps configure build run setup test test-sanitize soak package fuzz bench format check-format clean

deps:
	@scripts/install-deps run

test-deps:
	@scripts/install-deps test

# Configured once; later builds re-run CMake themselves when a CMakeLists.txt changes.
configure:
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: test-deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The viewer alone: neither tests nor benchmarks are built, nor test tools installed.
run: deps configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target Lumipane
	$(BUILD_DIR)/Lumipane

# A Debian package of the viewer in $(BUILD_DIR) (install it with apt install ./$(BUILD_DIR)/lumipane_*.deb).
package:
	@scripts/install-deps package
	@$(MAKE) --no-print-directory configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target Lumipane
	cd $(BUILD_DIR) && cpack

# The installer, with the viewer it carries built first.
setup: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target Setup
	$(BUILD_DIR)/Setup

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every test, end-to-end ones included, on a build with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; any report fails.
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
		"-DCMAKE_CXX_FLAGS=-O1 $(SANITIZE_FLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	scripts/run-sanitized-tests $(SANITIZE_DIR) $(JOBS)

# The real viewer under random input for SECONDS on the build in SOAK_BUILD; SEED replays a run.
# The pictures are a few of SOAK_PICTURES, else of the desktop's wallpapers, else drawn ones.
# `make soak SOAK_BUILD=build-asan` soaks the sanitizer build that test-sanitize made.
SOAK_BUILD ?= $(BUILD_DIR)
SECONDS ?= 120
SOAK_OPTIONS = --seconds $(SECONDS) $(if $(SOAK_PICTURES),--pictures "$(SOAK_PICTURES)")
soak: test-deps
	@[ -f $(SOAK_BUILD)/CMakeCache.txt ] || $(MAKE) --no-print-directory configure BUILD_DIR=$(SOAK_BUILD)
	cmake --build $(SOAK_BUILD) -j $(JOBS) --target Lumipane
	tests/soak/soak.py $(SOAK_BUILD)/Lumipane $(SOAK_OPTIONS) $(if $(SEED),--seed $(SEED)) \
		--replay 'make soak SECONDS=$(SECONDS) SEED=@SEED@ SOAK_BUILD=$(SOAK_BUILD)$(if $(SOAK_PICTURES), SOAK_PICTURES=$(SOAK_PICTURES))'

# The fuzz targets of fuzz/, built with clang, each run for FUZZ_SECONDS on generated seeds.
fuzz:
	@scripts/install-deps fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++ -DLUMIPANE_FUZZ=ON "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" \
		"-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build
	bench/run-benchmarks $(BUILD_DIR)

# The C++ files that .clang-format governs.
FORMATTED = 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' 'bench/*.h'

format: test-deps
	git ls-files -z -- $(FORMATTED) | xargs -0 clang-format -i

# Fails, naming the file and line, when a file is not formatted as `make format` would.
check-format: test-deps
	git ls-files -z -- $(FORMATTED) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
