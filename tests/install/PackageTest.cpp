// labels: package
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/InstalledGame.h"
#include "support/LogFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ovtest::linesOf;
using ovtest::runCommand;
using Lines = std::vector<std::string>;

const char* const PACKAGES[] = {"sevra",         "sevra-dbgsym",        "liborvik-dev", "liborvik-dev-dbgsym",
                                "python3-orvik", "python3-orvik-dbgsym"};

/// The build ID that names a program's debug information, from its notes.
std::string buildId(const std::string& file) {
  std::smatch found;
  std::string notes = runCommand("readelf -n " + file).output;
  return std::regex_search(notes, found, std::regex("Build ID: ([0-9a-f]+)")) ? found[1].str() : "";
}

bool hasSection(const std::string& file, const std::string& section) {
  return runCommand("readelf -S --wide " + file).output.find(" " + section + " ") != std::string::npos;
}

/// The packages that `cpack -G DEB` makes from the build, in a fresh folder.
class PackageTest : public ::testing::Test {
 protected:
  /// Makes the packages of the install components named (all of them when none are).
  void pack(const std::vector<std::string>& components = {}) {
    std::string only;
    for (const std::string& component : components)
      only += (only.empty() ? " -D 'CPACK_COMPONENTS_ALL=" : ";") + component;
    if (!only.empty())
      only += "'";
    ovtest::CommandResult result =
        runCommand("cpack -G DEB --config " OV_BINARY_DIR "/CPackConfig.cmake -B " + dir.file("out") + only);
    ASSERT_EQ(result.status, 0) << result.output;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.file("out"))) {
      std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".deb")
        packages[name.substr(0, name.find('_'))] = entry.path().string();
    }
  }

  /// The files of one package, unpacked into a folder of their own; the folder.
  std::string unpack(const std::string& name) {
    std::string root = dir.file("unpacked-" + name);
    ovtest::CommandResult result = runCommand("dpkg-deb -x " + packages[name] + " " + root);
    EXPECT_EQ(result.status, 0) << result.output;
    return root;
  }

  /// One field of a package's control data.
  std::string field(const std::string& name, const std::string& field_name) {
    Lines value = linesOf(runCommand("dpkg-deb -f " + packages[name] + " " + field_name).output);
    return value.empty() ? "" : value.front();
  }

  ovtest::TempDir dir;
  std::map<std::string, std::string> packages;
};

// Debian's own check: every tag it reports, of any severity, is a fault.
TEST_F(PackageTest, LintianReportsNothingOnAnyPackage) {
  ASSERT_NO_FATAL_FAILURE(pack());
  std::string all;
  for (const char* name : PACKAGES) {
    ASSERT_EQ(packages.count(name), 1u) << name;
    all += " " + packages[name];
  }
  ovtest::CommandResult lintian = runCommand("lintian --info" + all);
  for (const std::string& line : linesOf(lintian.output))
    if (line != "running with root privileges is not recommended!")
      ADD_FAILURE() << line;
  EXPECT_EQ(lintian.status, 0) << lintian.output;
}

// The game in Debian's places for a game, stripped, its debug information in sevra-dbgsym, its
// font the system's, and its metainfo valid with the README's screenshots.
TEST_F(PackageTest, TheGamePackageHoldsTheGameWhereDebianPutsGames) {
  ASSERT_NO_FATAL_FAILURE(pack({"game", "game-debug"}));
  std::string root = unpack("sevra");
  for (const char* file :
       {"usr/games/sevra", "usr/share/games/sevra/ov-config.txt", "usr/share/games/sevra/sevra.png",
        "usr/share/games/sevra/sprites/gamestart-spr.txt", "usr/share/games/sevra/sprites/regent-spr.txt",
        "usr/share/games/sevra/sounds/gamestart.wav", "usr/share/games/sevra/sounds/damage.wav",
        "usr/share/applications/sevra.desktop", "usr/share/icons/hicolor/64x64/apps/sevra.png",
        "usr/share/man/man6/sevra.6.gz", "usr/share/doc/sevra/copyright", "usr/share/doc/sevra/changelog.gz",
        "usr/share/metainfo/org.orvik.sevra.metainfo.xml"})
    EXPECT_TRUE(fs::exists(fs::path(root) / file)) << file;
  for (const char* absent : {"usr/bin", "usr/include", "usr/lib", "usr/share/sevra"})
    EXPECT_FALSE(fs::exists(fs::path(root) / absent)) << absent;

  fs::path font = fs::read_symlink(root + "/usr/share/games/sevra/ov-font.ttf");
  EXPECT_TRUE(font.is_relative()) << font;
  EXPECT_EQ(("/usr/share/games/sevra" / font).lexically_normal(), fs::path(OV_FONT_PATH));
  std::string depends = field("sevra", "Depends");
  for (const char* dependency :
       {"fonts-dejavu-core", "libsfml-graphics2.5", "libsfml-window2.5", "libsfml-audio2.5", "libopenal1"})
    EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " in " << depends;
  EXPECT_EQ(runCommand(root + "/usr/games/sevra --version").output,
            "sevra " + field("sevra", "Version") + "\n");

  std::string program = root + "/usr/games/sevra";
  EXPECT_FALSE(hasSection(program, ".debug_info"));
  EXPECT_FALSE(hasSection(program, ".symtab"));
  std::string id = buildId(program);
  ASSERT_GT(id.size(), 2u);
  std::string symbols =
      unpack("sevra-dbgsym") + "/usr/lib/debug/.build-id/" + id.substr(0, 2) + "/" + id.substr(2) + ".debug";
  EXPECT_TRUE(hasSection(symbols, ".debug_info")) << symbols;
  EXPECT_EQ(field("sevra-dbgsym", "Depends"), "sevra (= " + field("sevra", "Version") + ")");

  ovtest::CommandResult appstream = runCommand("appstreamcli validate-tree --no-net " + root);
  EXPECT_EQ(appstream.status, 0) << appstream.output;
  std::ifstream metainfo(root + "/usr/share/metainfo/org.orvik.sevra.metainfo.xml");
  std::string text((std::istreambuf_iterator<char>(metainfo)), std::istreambuf_iterator<char>());
  std::regex image("<image>[^<]*/([^/<]+)</image>");
  int screenshots = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), image), end; it != end; ++it, ++screenshots)
    EXPECT_TRUE(fs::exists(OV_SOURCE_DIR "/docs/screenshots/" + (*it)[1].str())) << (*it)[1].str();
  EXPECT_GE(screenshots, 1);
}

// No -dbgsym package is made of a program built without debug information, as the first
// ./play.sh of a fresh clone builds the game: the install of the debug information refuses.
TEST_F(PackageTest, AProgramWithoutDebugInformationGivesNoDebugPackage) {
  std::string program = dir.file("sevra-without-debug-information");
  ASSERT_EQ(runCommand("cp " OV_BINARY_DIR "/bin/sevra " + program + " && strip --strip-debug " + program).status, 0);
  ASSERT_GT(buildId(program).size(), 2u);
  ovtest::CommandResult install = runCommand(
      "DESTDIR=" + dir.file("root") + " cmake -DCMAKE_INSTALL_PREFIX=/usr -DORVIK_DEBUG_SOURCE=" + program +
      " -DORVIK_READELF=readelf -DORVIK_OBJCOPY=objcopy -P " OV_SOURCE_DIR "/cmake/OrvikDebugSymbols.cmake 2>&1");
  EXPECT_NE(install.status, 0);
  std::string said = std::regex_replace(install.output, std::regex("\\s+"), " ");
  EXPECT_NE(said.find(" was built without debug information: build it with -DORVIK_DEBUG_INFO=ON"), std::string::npos)
      << install.output;
  EXPECT_FALSE(fs::exists(dir.file("root")));
}

// With the package installed, a game outside the tree finds the engine with find_package(Orvik)
// and no prefix: the package is unpacked into a throw-away root, which CMake searches as it
// would search the system's own folders.
TEST_F(PackageTest, TheEnginePackageIsFoundWithoutAPrefixAndBuildsAGame) {
  ASSERT_NO_FATAL_FAILURE(pack({"engine"}));
  std::string root = unpack("liborvik-dev");
  std::string libdir = std::string(root) + "/usr/" OV_INSTALL_LIBDIR;
  for (const std::string& file :
       {root + "/usr/include/orvik/core/GameManager.h", root + "/usr/include/orvik/world/Object.h",
        libdir + "/liborvik.a", libdir + "/cmake/Orvik/OrvikConfig.cmake", root + "/usr/bin/ov-sprite-check",
        root + "/usr/share/man/man1/ov-sprite-check.1.gz", root + "/usr/share/doc/liborvik-dev/copyright"})
    EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_FALSE(fs::exists(root + "/usr/games")) << "the game is not the engine's";
  EXPECT_FALSE(hasSection(libdir + "/liborvik.a", ".debug_info"));
  for (const char* dependency :
       {"libsfml-dev", "libopenal-dev", "libgl-dev", "libfreetype-dev", "zlib1g-dev", "libx11-dev"})
    EXPECT_NE(field("liborvik-dev", "Depends").find(dependency), std::string::npos) << dependency;
  ovtest::CommandResult check =
      runCommand(root + "/usr/bin/ov-sprite-check " OV_SOURCE_DIR "/sprites/knight-spr.txt");
  EXPECT_EQ(check.status, 0) << check.output;

  std::string build = dir.file("build");
  ovtest::CommandResult configure =
      runCommand("cmake -S " OV_SOURCE_DIR "/tests/install/consumer -B " + build +
                 " -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH=" + root);
  ASSERT_EQ(configure.status, 0) << configure.output;
  EXPECT_EQ(runCommand("cmake -L -N " + build + " | grep ^Orvik_DIR").output,
            "Orvik_DIR:PATH=" + libdir + "/cmake/Orvik\n");
  ovtest::CommandResult compile = runCommand("cmake --build " + build + " --parallel 2");
  ASSERT_EQ(compile.status, 0) << compile.output;
  ovtest::LogFile log;
  std::string config = dir.write("ov-config.txt", "headless:true,\nframe_time:0,\n");
  ovtest::CommandResult run = runCommand("ORVIK_CONFIG=" + config + " " + build + "/walker");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(log.count("Walker | left the world at step 5."), 1);
}

// The Python module in Debian's python3 folder for packages' modules, stripped, its debug
// information in python3-orvik-dbgsym, tied to the interpreter's version it was built for; the
// system's python3 imports it from there and plays a game headless.
TEST_F(PackageTest, ThePythonPackagePutsTheModuleWherePython3FindsIt) {
  ASSERT_NO_FATAL_FAILURE(pack({"python", "python-debug"}));
  std::string root = unpack("python3-orvik");
  std::string site = root + "/usr/lib/python3/dist-packages";
  for (const char* file : {"orvik/__init__.py", "orvik/__init__.pyi", "orvik/py.typed"})
    EXPECT_TRUE(fs::exists(fs::path(site) / file)) << file;
  for (const char* file :
       {"usr/share/doc/python3-orvik/copyright", "usr/share/doc/python3-orvik/changelog.gz"})
    EXPECT_TRUE(fs::exists(fs::path(root) / file)) << file;
  std::string module;
  for (const fs::directory_entry& entry : fs::directory_iterator(site + "/orvik"))
    if (entry.path().filename().string().rfind("_orvik.cpython-", 0) == 0)
      module = entry.path().string();
  ASSERT_FALSE(module.empty());
  EXPECT_FALSE(hasSection(module, ".debug_info"));
  std::string id = buildId(module);
  ASSERT_GT(id.size(), 2u);
  EXPECT_TRUE(hasSection(unpack("python3-orvik-dbgsym") + "/usr/lib/debug/.build-id/" + id.substr(0, 2) +
                             "/" + id.substr(2) + ".debug",
                         ".debug_info"));

  std::string version =
      runCommand("/usr/bin/python3 -c 'import sys; print(\"%d.%d\" % sys.version_info[:2])'").output;
  version.pop_back();
  std::string depends = field("python3-orvik", "Depends");
  for (const std::string& dependency : {"python3 (>= " + version + "~)", std::string("libsfml-graphics2.5")})
    EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " in " << depends;

  std::string game =
      dir.write("game.py",
                "import orvik\n"
                "game = orvik.GameManager.get_instance()\n"
                "game.start_up()\n"
                "orvik.LogManager.get_instance().write_log('Game | orvik from ' + orvik.__file__)\n"
                "game.shut_down()\n");
  ovtest::LogFile log;
  std::string config = dir.write("ov-config.txt", "headless:true,\nframe_time:0,\n");
  ovtest::CommandResult run = runCommand("cd " + dir.path() + " && PYTHONPATH=" + site +
                                         " ORVIK_CONFIG=" + config + " /usr/bin/python3 " + game);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(log.gameLines(), Lines{"Game | orvik from " + site + "/orvik/__init__.py"});
}

/// Where the installed game must log, with the variables that lead there.
struct StateCase {
  const char* name;
  ovtest::Environment environment;
  const char* log;  // below the test's home folder
};

// Installed by dpkg into a throw-away root, the game plays from any folder, also from its own,
// and logs to the user's state folder; even run as root it writes nothing into its own folder,
// and removing the package leaves nothing of it behind.
TEST_F(PackageTest, InstalledByDpkgTheGameLogsInTheStateFolderAndLeavesNothingBehind) {
  ASSERT_NO_FATAL_FAILURE(pack({"game"}));
  std::string root = dir.file("root");
  fs::create_directories(root + "/var/lib/dpkg/info");
  fs::create_directories(root + "/var/lib/dpkg/updates");
  std::ofstream(root + "/var/lib/dpkg/status").close();
  // What fonts-dejavu-core puts in place, so that the game's link to the font leads to it.
  fs::create_directories(root + "/usr/share");
  fs::create_directory_symlink(fs::path(OV_FONT_PATH).parent_path().parent_path().parent_path(),
                               root + "/usr/share/fonts");
  std::string dpkg = "dpkg --root=" + root + " --force-not-root --force-depends --log=/dev/null ";
  ovtest::CommandResult install = runCommand(dpkg + "-i " + packages["sevra"]);
  ASSERT_EQ(install.status, 0) << install.output;

  std::string data = root + "/usr/share/games/sevra";
  Lines data_files = ovtest::filesBelow(data);
  std::string home = dir.file("home");
  std::string state = dir.file("state");
  fs::create_directory(home);
  const StateCase cases[] = {
      {"state folder named", {{"XDG_STATE_HOME", state.c_str()}}, "../state/sevra/orvik.log"},
      {"state folder left to the home", {{"XDG_STATE_HOME", nullptr}}, ".local/state/sevra/orvik.log"},
      {"a relative state folder is ignored", {{"XDG_STATE_HOME", "state"}}, ".local/state/sevra/orvik.log"},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ovtest::Environment environment = c.environment;
    environment.push_back({"HOME", home.c_str()});
    environment.push_back({"ORVIK_LOG", nullptr});
    std::string log = home + "/" + c.log;
    ovtest::expectPlayedFrom(ovtest::playInstalledGame(root + "/usr/games/sevra", log, environment), data);
    fs::remove(log);
  }
  {
    SCOPED_TRACE("started in its own folder");
    std::string log = state + "/sevra/orvik.log";
    Lines messages = ovtest::playInstalledGame(
        root + "/usr/games/sevra", log, {{"XDG_STATE_HOME", state.c_str()}, {"ORVIK_LOG", nullptr}}, data);
    EXPECT_TRUE(std::find(messages.begin(), messages.end(), "** Game engine started **") != messages.end());
  }
  EXPECT_EQ(ovtest::filesBelow(data), data_files) << (geteuid() == 0 ? "run as root" : "run as a user");

  ovtest::CommandResult purge = runCommand(dpkg + "--purge sevra");
  ASSERT_EQ(purge.status, 0) << purge.output;
  EXPECT_EQ(ovtest::filesBelow(root + "/usr"), Lines{"share/fonts"});
}

}  // namespace
