#!/usr/bin/env python3
"""Runs scripts/check-layers on small trees and on a copy of src/ with planted faults."""

import os
import shutil
import subprocess
import sys
import tempfile

root = sys.argv[1]
script = os.path.join(root, "scripts", "check-layers")
failures = []


def run_check(tree):
    return subprocess.run([sys.executable, script, tree], capture_output=True, text=True)


def write(tree, rel, text):
    path = os.path.join(tree, "src", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "a", encoding="utf-8") as f:
        f.write(text)


BASE = {
    "core/Shared.h": "#pragma once\n#include <juce_core/juce_core.h>\n",
    "core/LaneHit.h": '#pragma once\n#include "core/Shared.h"\n',
    "engine/Engine.h": '#pragma once\n#include "core/Shared.h"\n#include "core/LaneHit.h"\n',
    "library/Library.h": '#pragma once\n#include "engine/Engine.h"\n',
    "drumeditor/Lanes.h": '#pragma once\n#include "core/LaneHit.h"\n#include "engine/Engine.h"\n',
    "extractor/Extractor.cpp": '#include "engine/Engine.h"\n#include "library/Library.h"\n',
    "editor/services/DialogService.h": '#pragma once\n#include <juce_gui_basics/juce_gui_basics.h>\n',
    "lookandfeel/Palette.h": '#pragma once\n#include <juce_gui_basics/juce_gui_basics.h>\n',
    "library/ui/ExportButton.h": '#pragma once\n#include "editor/services/DialogService.h"\n#include "lookandfeel/Palette.h"\n',
    "drumeditor/ui/LaneView.h": '#pragma once\n#include <juce_gui_basics/juce_gui_basics.h>\n#include "engine/Engine.h"\n'
                                '#include "library/ui/ExportButton.h"\n',
    "editor/Editor.cpp": '#include <juce_gui_extra/juce_gui_extra.h>\n#include "drumeditor/ui/LaneView.h"\n'
                        '#include "editor/services/DialogService.h"\n#include "lookandfeel/Palette.h"\n',
}

# (name, file, added text, should fail)
CASES = [
    ("clean tree", None, None, False),
    ("core includes a model", "core/Shared.h", '#include "engine/Engine.h"\n', True),
    ("a value type includes a model", "core/LaneHit.h", '#include "library/Library.h"\n', True),
    ("a model folder includes one that includes it back", "engine/Engine.h", '#include "drumeditor/Lanes.h"\n', True),
    ("a model includes the editor", "engine/Engine.h", '#include "editor/Editor.cpp"\n', True),
    ("a model includes a ui folder", "library/Library.h", '#include "drumeditor/ui/LaneView.h"\n', True),
    ("two model folders in a cycle", "engine/Engine.h", '#include "library/Library.h"\n', True),
    ("a cycle over three folders", "engine/Engine.h", '#include "extractor/Extractor.cpp"\n', True),
    ("two ui folders in a cycle", "library/ui/ExportButton.h", '#include "drumeditor/ui/LaneView.h"\n', True),
    ("a ui folder in a cycle with the editor", "library/ui/ExportButton.h", '#include "editor/Editor.cpp"\n', True),
    ("the editor's services in a cycle with the editor", "editor/services/DialogService.h",
     '#include "editor/Editor.cpp"\n', True),
    ("the look-and-feel in a cycle with a ui folder", "lookandfeel/Palette.h", '#include "library/ui/ExportButton.h"\n',
     True),
    ("a model includes the editor's services", "library/Library.h", '#include "editor/services/DialogService.h"\n',
     True),
    ("window toolkit in a model", "cloud/Job.cpp", "#include <juce_gui_basics/juce_gui_basics.h>\n", True),
    ("window toolkit extras in a model", "engine/Engine.h", "#include <juce_gui_extra/juce_gui_extra.h>\n", True),
    ("a file in no layer", "misc/Thing.h", "#pragma once\n", True),
    ("ui includes anything below", "editor/Editor.cpp", '#include "core/Shared.h"\n#include "library/Library.h"\n', False),
    ("system headers are not folders", "core/Shared.h", "#include <vector>\n", False),
    ("a panel takes the processor by reference", "drumeditor/ui/LaneView.h",
     "void bind (TessikAudioProcessor& processor);\n", True),
    ("a panel takes the processor by pointer", "library/ui/ExportButton.h",
     "void bind (const TessikAudioProcessor* processor);\n", True),
    ("a panel includes the processor", "library/ui/ExportButton.h", '#include "engine/TessikAudioProcessor.h"\n', True),
    ("a page of the editor takes the processor", "editor/pages/TransportBar.h",
     "explicit TransportBar (TessikAudioProcessor& p);\n", True),
    ("the editor's shell takes the processor", "editor/TessikAudioProcessorEditor.h",
     '#include "engine/TessikAudioProcessor.h"\nexplicit Editor (TessikAudioProcessor& p);\n', False),
    ("the shell's sources and actions take the processor", "editor/EditorTransport.cpp",
     "void f (TessikAudioProcessor& p);\n", False),
    ("an action implementation takes the processor", "editor/actions/EditorThing.cpp",
     "void f (TessikAudioProcessor& p);\n", False),
    ("the engine takes the processor", "engine/Engine.h", "void f (TessikAudioProcessor& p);\n", False),
    ("a panel names the editor, not the processor", "drumeditor/ui/LaneView.h",
     "void f (TessikAudioProcessorEditor& e);\n", False),
]

for name, rel, text, should_fail in CASES:
    with tempfile.TemporaryDirectory() as tree:
        for f, t in BASE.items():
            write(tree, f, t)
        if rel is not None:
            write(tree, rel, text)
        result = run_check(tree)
        if (result.returncode != 0) != should_fail:
            failures.append(f"{name}: exit {result.returncode}\n{result.stdout}")

# The real tree passes, and fails once a reverse include is planted in it.
with tempfile.TemporaryDirectory() as tree:
    shutil.copytree(os.path.join(root, "src"), os.path.join(tree, "src"))
    result = run_check(tree)
    if result.returncode != 0:
        failures.append("the checkout's own tree fails:\n" + result.stdout)
    write(tree, "core/AtomicFile.h", '\n#include "engine/TessikAudioProcessor.h"\n')
    result = run_check(tree)
    if result.returncode == 0 or "core/AtomicFile.h" not in result.stdout:
        failures.append("a reverse include planted in core/AtomicFile.h is not reported:\n" + result.stdout)

for f in failures:
    print("FAILED:", f)
print(f"{len(CASES) + 2 - len(failures)} of {len(CASES) + 2} layer cases pass")
sys.exit(1 if failures else 0)
