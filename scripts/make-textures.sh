#!/bin/sh
# Redraws the surface textures in assets/textures from tools/texture-maker.
set -e
cd "$(dirname "$0")/.."
cmake --build build --target make_textures
mkdir -p assets/textures
build/make_textures assets/textures
