"""Builds the extension orvik._orvik with the project's own CMake build, for the interpreter that
runs this (a virtual environment's, say), in build-python/ beside the repository's build/."""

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
        subprocess.check_call(["cmake", "-S", SOURCE, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DORVIK_TESTS=OFF",
                               "-DORVIK_PYTHON=ON", "-DPython3_EXECUTABLE=" + sys.executable])
        subprocess.check_call(["cmake", "--build", build, "--target", "_orvik", "--parallel", str(os.cpu_count() or 1)])
        built = os.path.join(build, "python", "orvik", os.path.basename(self.get_ext_filename(ext.name)))
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built, target)


setup(ext_modules=[Extension("orvik._orvik", sources=[])], cmdclass={"build_ext": CMakeBuild})
