import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = Path(__file__).resolve().parents[2] / "tools" / "generate_forwarders.py"


def generate(declaration, interface="IThing"):
    """Runs the generator on an interface whose line 5 is `declaration`; returns its errors and its output."""
    with tempfile.TemporaryDirectory() as folder:
        header, output = Path(folder, "IThing.h"), Path(folder, "out.h")
        header.write_text(
            f'namespace KVX {{\nclass {interface} : public Extends<IBase, "KVX.IThing"> {{\n public:\n'
            f"  /// A comment; with {{ braces }}.\n  {declaration}\n}};\n}}\n"
        )
        run = subprocess.run([sys.executable, GENERATOR, header, output], capture_output=True, text=True)
        return run.stderr, output.read_text() if run.returncode == 0 else None


class GeneratorTest(unittest.TestCase):
    def test_arguments_are_passed_on_in_order(self):
        _, output = generate("virtual Ptr<A> f(const Map<K, V>& map,\n std::string text, bool flag) = 0;")
        self.assertIn("return this->target().f(map, std::move(text), flag);", output)

    def test_only_the_objects_operations_in_any_state_skip_admission(self):
        cases = (
            ("IDMOObjectInterface", "getCoreObject", "targetInAnyState"),
            ("IDMOObjectInterface", "getName", "target"),
            ("IThing", "getCoreObject", "target"),
        )
        for interface, name, target in cases:
            with self.subTest(interface=interface, name=name):
                _, output = generate(f"virtual Ptr {name}() = 0;", interface)
                self.assertIn(f"return this->{target}().{name}();", output)

    def test_an_unreadable_declaration_stops_it_with_file_and_line(self):
        for declaration in (
            "virtual void unnamed(const Thing&) = 0;",
            "virtual void defaulted(int count = 1) = 0;",
            "virtual void notPure();",
            "virtual ~IThing() = default;",
            "int field;",
        ):
            with self.subTest(declaration):
                errors, output = generate(declaration)
                self.assertIsNone(output)
                self.assertIn("IThing.h:5: cannot read", errors)


unittest.main()
