"""A reader of the bilingual dictionaries of the Apertium language pairs that the distribution packages.

The packages ship each pair's bilingual dictionary compiled into a letter transducer; lttoolbox's lt-print writes it
out as text, a transition a line ("FROM<TAB>TO<TAB>IN<TAB>OUT<TAB>WEIGHT"), a final state as "STATE<TAB>WEIGHT", and
"--" between its sections. Each path from the start to a final state is one pair of entries: a lemma and its tags
("casă<n><f>") on the way in, its translation and tags on the way out. A loop matches a pattern (numbers, addresses)
rather than listing words, and a path is not followed round one."""
import re
import subprocess
from collections import Counter, defaultdict
from pathlib import Path

FOLDER = Path("/usr/share/apertium")
EPSILON = "ε"
LONGEST = 80  # symbols of a path; no word of a dictionary is longer
LETTER_CLASS = 10  # arcs from one state to one other: a pattern's class of letters ("any digit"), not words
TAG = re.compile(r"<[^<>]+>")
HOMOGRAPH_NUMBERS = dict.fromkeys(map(ord, "¹²³⁴⁵⁶⁷⁸⁹⁰"))


def transducer_text(pair, direction):
    """The text of the pair's bilingual transducer for one direction, "ro-es"."""
    return subprocess.run(["lt-print", str(FOLDER / f"apertium-{pair}" / f"{direction}.autobil.bin")],
                          capture_output=True, check=True, text=True).stdout


def sections(text):
    arcs, finals = defaultdict(list), set()
    for line in text.split("\n"):
        if line == "--":
            yield arcs, finals
            arcs, finals = defaultdict(list), set()
            continue
        fields = line.rstrip("\t").split("\t")
        if len(fields) >= 4:
            arcs[int(fields[0])].append((int(fields[1]), symbol(fields[2]), symbol(fields[3])))
        elif len(fields) in (1, 2) and fields[0]:
            finals.add(int(fields[0]))
    if arcs or finals:
        yield arcs, finals


def symbol(text):
    return "" if text == EPSILON else " " if text == "@_SPACE_@" else text


def ahead(arcs, finals):
    """For each state, how many paths lead from it to an end, and whether a multiword's "#" lies on one; an arc back
    to a state whose paths are being counted adds nothing."""
    counts, joins = {}, {}
    for start in list(arcs) + list(finals):
        stack = [(start, False)]
        while stack:
            state, walked = stack.pop()
            if walked:
                targets = arcs.get(state, ())
                counts[state] = (state in finals) + sum(counts.get(target, 0) for target, _, _ in targets)
                joins[state] = any("#" in (upper, lower) or joins.get(target, False)
                                   for target, upper, lower in targets)
            elif state not in counts:
                counts[state], joins[state] = 0, False
                stack.append((state, True))
                stack.extend((target, False) for target, _, _ in arcs.get(state, ()) if target not in counts)
    return counts, joins


def on_loops(arcs):
    """The states that lie on a loop: the strongly connected parts of more than one state, and those with an arc to
    themselves (Tarjan's walk, without recursion)."""
    index, low, on_stack, stack, looped = {}, {}, set(), [], set()
    for root in list(arcs):
        if root in index:
            continue
        work = [(root, iter(arcs.get(root, ())))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            state, targets = work[-1]
            advanced = False
            for target, _, _ in targets:
                if target == state:
                    looped.add(state)
                if target not in index:
                    index[target] = low[target] = len(index)
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(arcs.get(target, ()))))
                    advanced = True
                    break
                if target in on_stack:
                    low[state] = min(low[state], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[state])
            if low[state] == index[state]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == state:
                        break
                if len(part) > 1:
                    looped.update(part)
    return looped


def paths(arcs, finals):
    """Each (in, out, count) that the section maps outside its patterns (its loops and classes of letters): a path is
    followed until both sides have their first tag, the rest being the tags of the word's forms, which are only
    counted. Names, which begin with a capital, are left out, as some pairs guess them by patterns that would spell
    out millions, and so are numbers and addresses, which begin with a digit."""
    counts, joins = ahead(arcs, finals)
    looped = on_loops(arcs)
    found, on_path = [], set()
    stack = [(0, 0, "", "")]
    while stack:
        state, depth, into, out = stack.pop()
        if depth < 0:  # the state's paths are all walked
            on_path.discard(state)
            continue
        if state in on_path or state in looped or depth > LONGEST:
            continue
        if "<" in into and "<" in out and not joins[state] and "#" not in into + out:
            found.append((into, out, counts[state]))
            continue
        if state in finals:
            found.append((into, out, 1))
        on_path.add(state)
        stack.append((state, -1, "", ""))
        targets = Counter(target for target, _, _ in arcs.get(state, ()))
        for target, upper, lower in arcs.get(state, ()):
            if (depth == 0 and not (upper[:1].isalpha() and upper[:1].islower())) or targets[target] >= LETTER_CLASS:
                continue
            stack.append((target, depth + 1, into + upper, out + lower))
    return found


def lemma_of(text):
    """The lemma and its word class: "casă<n><f>" is ("casă", "n"). The part of a multiword that does not inflect
    follows its tags after "#" ("take<vblex># out"), or comes before them ("treat# with sulphur<vblex>"); what else
    follows them marks the entry for the translator's
    rules, and a number after the lemma ("vara¹") tells homographs apart."""
    head, _, rest = text.partition("<")
    tags = TAG.findall("<" + rest) if rest else []
    word = head.replace("#", " ") + (" " + TAG.sub("", rest.split("#", 1)[1]) if "#" in rest else "")
    return " ".join(word.translate(HOMOGRAPH_NUMBERS).split()), tags[0][1:-1] if tags else ""


def pairs(pair, direction):
    """The (word, equivalent, word class) pairs of one direction of a pair, each once: a word's equivalents in the
    order of how many of its paths lead to each, for the equivalent of its usual sense has the paths of all its forms
    ("gøre" is "göra" in every tense, "laga" in one), then in the dictionary's order."""
    return pairs_in(transducer_text(pair, direction))


def pairs_in(text):
    """The same, of a transducer as lt-print writes it."""
    tally, kinds = Counter(), {}
    for arcs, finals in sections(text):
        for into, out, count in paths(arcs, finals):
            (word, kind), (equivalent, _) = lemma_of(into), lemma_of(out)
            if word and equivalent:
                tally[word, equivalent] += count
                kinds.setdefault((word, equivalent), kind)
    by_word = defaultdict(list)
    for (word, equivalent), count in tally.items():
        by_word[word].append((-count, len(by_word[word]), equivalent))
    for word, equivalents in by_word.items():
        for _, _, equivalent in sorted(equivalents):
            yield word, equivalent, kinds[word, equivalent]
