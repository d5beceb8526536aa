"""Builds the extension orvik._orvik with the project's own CMake build, for the interpreter that
runs this (a virtual environment's, say), in build-python/ beside the repository's build/, or
in the folder ORVIK_PYTHON_BUILD_DIR names. The build runs on every core; pip shows its
progress with -v (without it pip keeps a backend's output to itself until the build fails)."""

import os
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = os.path.dirname(os.path.abspath(__file__))


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = os.environ.get("ORVIK_PYTHON_BUILD_DIR", os.path.join(SOURCE, "build-python"))
        jobs = str(os.cpu_count() or 1)
        print("Building the engine and the module in %s with %s jobs" % (build, jobs), file=sys.stderr, flush=True)
        subprocess.check_call(["cmake", "-S", SOURCE, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DORVIK_TESTS=OFF",
                               "-DORVIK_DEBUG_INFO=OFF", "-DORVIK_PYTHON=ON", "-DPython3_EXECUTABLE=" + sys.executable])
        subprocess.check_call(["cmake", "--build", build, "--target", "_orvik", "--parallel", jobs])
        built = os.path.join(build, "python", "orvik", os.path.basename(self.get_ext_filename(ext.name)))
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built, target)


setup(ext_modules=[Extension("orvik._orvik", sources=[])], cmdclass={"build_ext": CMakeBuild})
