// Quorvel's matcher: finds every entry of a word list in a text, in one pass.
//
// Text and entries are folded, character by character, into small numbers ("symbols"), so that all the ways
// of writing one thing become the same symbols. An Aho-Corasick automaton runs over those, and each hit is
// traced back to its place in the text as written. scanText and matchLines both stand on Matcher.search.
"use strict";

var QuorvelCore = (function () {
    const PALETTE = [
        "#ffe14d", "#8fd8ff", "#ffa8d2", "#a4ec8c", "#ffbd75", "#cdb4ff",
        "#7fe8d4", "#ff9f97", "#dcee72", "#a9bdff", "#e9cba4", "#f0aaf5",
    ];

    // ---- Characters ------------------------------------------------------------------------------------

    const WORD = 1; // must not touch a whole word
    const LETTER = 2; // marks included
    const LOWER_CASE = 4;
    const WHITE_SPACE = 8;
    const INVISIBLE = 16;
    const EXTENDS = 32; // belongs to the character before it
    const PICTURE = 64;
    const KNOWN = 128;

    const TRAIT_PATTERNS = [
        [WORD, /[\p{L}\p{M}\p{Nd}_]/u],
        [LETTER, /[\p{L}\p{M}]/u],
        [LOWER_CASE, /\p{Ll}/u],
        [WHITE_SPACE, /\p{White_Space}/u],
        [INVISIBLE, /\p{Default_Ignorable_Code_Point}/u],
        [EXTENDS, /[\p{M}\p{Grapheme_Extend}\p{Emoji_Modifier}\u200d]/u],
        // Letters that only complete a syllable: Thai and Lao AM, Hangul vowels and finals, Arabic vowel forms.
        [EXTENDS, /[\u0e33\u0eb3\u1160-\u11ff\ud7b0-\ud7ff\ufc5e-\ufc63\ufe70\ufe72\ufe74\ufe76\ufe78\ufe7a\ufe7c\ufe7e]/u],
        [PICTURE, /\p{Extended_Pictographic}/u],
    ];
    const UNSPACED_SCRIPT = /[\p{sc=Han}\p{scx=Hiragana}\p{scx=Katakana}\p{sc=Thai}\p{sc=Lao}\p{sc=Khmer}\p{sc=Myanmar}]/u;
    const ACCENT = /[\u0300-\u036f\u0483-\u0487\u1ab0-\u1aff\u1dc0-\u1dff\ufe20-\ufe2f]/;

    const SOFT_HYPHEN = 0xad;
    const ZERO_WIDTH_JOINER = 0x200d;

    const knownTraits = new Uint8Array(0x110000);

    function learnTraits(code) {
        const text = String.fromCodePoint(code);
        let traits = KNOWN;
        for (const [trait, pattern] of TRAIT_PATTERNS) {
            if (pattern.test(text))
                traits |= trait;
        }
        // Unicode lists a few ordinary accents under the kana too.
        if (UNSPACED_SCRIPT.test(text) && !ACCENT.test(text))
            traits &= ~WORD;
        knownTraits[code] = traits;
        return traits;
    }

    function traitsOf(code) {
        return knownTraits[code] || learnTraits(code);
    }

    function unitsOf(code) {
        return code > 0xffff ? 2 : 1;
    }

    function isFlagLetter(code) {
        return code >= 0x1f1e6 && code <= 0x1f1ff;
    }

    function splitsSurrogatePair(text, index) {
        return index > 0 && text.codePointAt(index - 1) > 0xffff;
    }

    /** The traits of the first visible code point from `index` on; none at the end of the text. */
    function traitsAfter(text, index) {
        while (index < text.length) {
            const code = text.codePointAt(index);
            const traits = traitsOf(code);
            if (!(traits & INVISIBLE))
                return traits;
            index += unitsOf(code);
        }
        return 0;
    }

    /** The last visible code point before `index`; -1 at the start of the text. */
    function visibleBefore(text, index) {
        while (index > 0) {
            index -= splitsSurrogatePair(text, index - 1) ? 2 : 1;
            const code = text.codePointAt(index);
            if (!(traitsOf(code) & INVISIBLE))
                return code;
        }
        return -1;
    }

    /** The traits of the last visible code point before `index`; none at the start of the text. */
    function traitsBefore(text, index) {
        const code = visibleBefore(text, index);
        return code === -1 ? 0 : traitsOf(code);
    }

    const DIGIT = /\p{Nd}/u;

    function isLetterOrDigit(code) {
        if (code === -1)
            return false;
        const traits = traitsOf(code);
        if (traits & WORD)
            return code !== 0x5f;
        // Scripts written without spaces have letters and digits that are no word characters.
        return (traits & LETTER) !== 0 || (code > 0xff && DIGIT.test(String.fromCodePoint(code)));
    }

    /** Where the character that starts at `start` ends: a letter with its marks, a flag, a joined emoji. */
    function characterEnd(text, start) {
        const base = text.codePointAt(start);
        const baseTraits = traitsOf(base);
        let end = start + unitsOf(base);
        if (baseTraits & WHITE_SPACE)
            return end;
        if (isFlagLetter(base) && isFlagLetter(text.codePointAt(end)))
            end += 2;
        for (let previous = base; end < text.length; end += unitsOf(previous)) {
            const code = text.codePointAt(end);
            const traits = traitsOf(code);
            if (!(traits & EXTENDS) && !(previous === ZERO_WIDTH_JOINER && traits & baseTraits & PICTURE))
                break;
            previous = code;
        }
        return end;
    }

    /**
     * Where a word broken after a hyphen from `start` to `end` goes on, past the white space; -1 when the hyphen
     * breaks no word, having no letter or digit on each side.
     */
    function brokenWordResumption(text, start, end) {
        let spaced = false;
        for (let index = end; index < text.length;) {
            const code = text.codePointAt(index);
            const traits = traitsOf(code);
            if (traits & WHITE_SPACE)
                spaced = true;
            else if (!spaced)
                break;
            else if (!(traits & INVISIBLE))
                return isLetterOrDigit(code) && isLetterOrDigit(visibleBefore(text, start)) ? index : -1;
            index += unitsOf(code);
        }
        return -1;
    }

    /** Whether a word broken at `start` may also be read without its hyphen: a syllable goes on in lower case. */
    function joinsSyllables(text, start, resumption) {
        return (traitsOf(text.codePointAt(resumption)) & LOWER_CASE) !== 0
            && (traitsBefore(text, start) & LETTER) !== 0;
    }

    // ---- Folding: what counts as the same text ---------------------------------------------------------

    const MARK = /\p{M}/u;
    const TAKES_ACCENTS = /[\p{sc=Latin}\p{sc=Greek}\p{sc=Cyrillic}]/u;
    // Hebrew points, and Arabic marks except madda and hamza, which make other letters.
    const VOWEL_MARK = /[\u0591-\u05c7\ufb1e\u0610-\u061a\u064b-\u0652\u0656-\u065f\u0670\u06d6-\u06ed]/;
    const STROKED_LETTERS = new Map([["ø", "o"], ["Ø", "O"], ["ł", "l"], ["Ł", "L"], ["đ", "d"], ["Đ", "D"]]);
    const PUNCTUATION_FORMS = new Map([["‘", "'"], ["’", "'"], ["‛", "'"], ["ʼ", "'"], ["\u2010", "-"]]);
    // Sorting marks takes quadratic time, and no language stacks anywhere near as many as this.
    const MOST_UNITS_FOLDED = 64;

    /** One character in compatibility decomposition, without its invisible code points. */
    function decompose(character) {
        let visible = "";
        for (const point of character) {
            const traits = traitsOf(point.codePointAt(0));
            if (traits & WHITE_SPACE)
                return " ";
            if (traits & INVISIBLE)
                continue;
            const plain = point.normalize("NFKD");
            if (plain[0] !== " ")
                visible += plain;
            else if (traits & EXTENDS)
                visible += plain.slice(1);
            else
                return character; // A free-standing accent such as ´ is not white space.
        }
        return visible.normalize("NFD");
    }

    function foldCase(point) {
        // The round trip gives Unicode's full case folding, except that it would dot the dotless i.
        return point === "ı" ? point : point.toLowerCase().toUpperCase().toLowerCase();
    }

    /** The one spelling that stands for all the spellings of a character. May be empty. */
    function fold(character, options) {
        let folded = "";
        let takesAccents = false;
        for (let point of decompose(character.slice(0, MOST_UNITS_FOLDED))) {
            if (options.ignoreDiacritics) {
                if (!MARK.test(point))
                    takesAccents = TAKES_ACCENTS.test(point);
                else if (VOWEL_MARK.test(point) || (takesAccents && ACCENT.test(point)))
                    continue;
                point = STROKED_LETTERS.get(point) ?? point;
            }
            point = PUNCTUATION_FORMS.get(point) ?? point;
            folded += options.caseSensitive ? point : foldCase(point);
        }
        return folded;
    }

    function foldEntries(entries, options) {
        const known = new Map();
        return entries.map(entry => {
            let folded = "";
            for (let start = 0, end = 0; start < entry.length; start = end) {
                end = characterEnd(entry, start);
                const character = entry.slice(start, end);
                if (!known.has(character))
                    known.set(character, fold(character, options));
                folded += known.get(character);
            }
            return tidy(folded);
        });
    }

    // ---- The alphabet: folded text as small numbers ----------------------------------------------------

    const SPACE = 0;
    const HYPHEN = 1;
    const FOREIGN = 2; // in no entry
    const SHORT_SYMBOLS = 64;
    const DIGIT_SYMBOLS = 32;

    /**
     * The automaton has a column for each symbol, so a list with thousands of different letters (Chinese)
     * would make it huge. The commonest code points get a symbol each; the rest are spelled in digits.
     */
    class Alphabet {
        constructor(foldedEntries) {
            this.spellings = new Map([[" ", [SPACE]], ["-", [HYPHEN]]]);

            const uses = new Map();
            for (const entry of foldedEntries) {
                for (const point of entry) {
                    if (!this.spellings.has(point))
                        uses.set(point, (uses.get(point) ?? 0) + 1);
                }
            }
            const points = [...uses.keys()].sort((a, b) => uses.get(b) - uses.get(a));

            this.size = FOREIGN + 1;
            for (const point of points.splice(0, SHORT_SYMBOLS - this.size))
                this.spellings.set(point, [this.size++]);
            if (points.length > 0)
                this.size += DIGIT_SYMBOLS;

            const digitCount = points.length.toString(DIGIT_SYMBOLS).length;
            points.forEach((point, number) => {
                const digits = number.toString(DIGIT_SYMBOLS).padStart(digitCount, "0");
                this.spellings.set(point, Array.from(digits, digit => SHORT_SYMBOLS + parseInt(digit, DIGIT_SYMBOLS)));
            });
        }

        spell(folded) {
            const symbols = [];
            for (const point of folded)
                symbols.push(...(this.spellings.get(point) ?? [FOREIGN]));
            return symbols;
        }
    }

    // ---- The automaton ---------------------------------------------------------------------------------

    const NONE = -1;

    /**
     * A state is the offset of its row in `table`. The row holds the next state for each symbol, bitwise
     * negated when an entry ends there, and then the state's depth and the first of its entries.
     */
    class Automaton {
        constructor(spellings, symbolCount) {
            this.depthColumn = symbolCount;
            this.entryColumn = symbolCount + 1;
            this.lengths = Int32Array.from(spellings, spelling => spelling.length);
            /** For each entry, the next one that ends wherever it does. */
            this.nextEntry = new Int32Array(spellings.length).fill(NONE);

            const rowLength = symbolCount + 2;
            const mostStates = this.lengths.reduce((sum, length) => sum + length, 1);
            this.table = new Int32Array(mostStates * rowLength);
            this.table[this.entryColumn] = NONE;
            this.addTrie(spellings, rowLength);
            this.addFallbacks(symbolCount);
        }

        addTrie(spellings, rowLength) {
            const { table, depthColumn, entryColumn } = this;
            let lastState = 0;
            spellings.forEach((spelling, entry) => {
                let state = 0;
                for (const symbol of spelling) {
                    if (table[state + symbol] === 0) {
                        lastState += rowLength;
                        table[state + symbol] = lastState;
                        table[lastState + depthColumn] = table[state + depthColumn] + 1;
                        table[lastState + entryColumn] = NONE;
                    }
                    state = table[state + symbol];
                }
                if (state !== 0) {
                    this.nextEntry[entry] = table[state + entryColumn];
                    table[state + entryColumn] = entry;
                }
            });
        }

        /** Breadth first, gives each state the moves and the entries of its longest proper suffix. */
        addFallbacks(symbolCount) {
            const { table, entryColumn } = this;
            const queue = [0, 0];
            for (let head = 0; head < queue.length; head += 2) {
                const state = queue[head];
                const suffix = queue[head + 1];
                for (let symbol = 0; symbol < symbolCount; symbol++) {
                    const child = table[state + symbol];
                    const move = state === 0 ? 0 : table[suffix + symbol];
                    if (child === 0) {
                        table[state + symbol] = move;
                        continue;
                    }
                    const childSuffix = move < 0 ? ~move : move;
                    this.appendEntries(child, table[childSuffix + entryColumn]);
                    if (table[child + entryColumn] !== NONE)
                        table[state + symbol] = ~child;
                    queue.push(child, childSuffix);
                }
            }
        }

        appendEntries(state, entries) {
            let last = this.table[state + this.entryColumn];
            if (last === NONE) {
                this.table[state + this.entryColumn] = entries;
                return;
            }
            while (this.nextEntry[last] !== NONE)
                last = this.nextEntry[last];
            this.nextEntry[last] = entries;
        }

        move(state, symbol) {
            const next = this.table[state + symbol];
            return next < 0 ? ~next : next;
        }
    }

    // ---- The matcher -----------------------------------------------------------------------------------

    const NEEDS_CARE = 255;
    const INSIDE_CHARACTER = -1;

    class Matcher {
        constructor(entries, options) {
            this.entries = entries;
            this.options = options;

            const folded = foldEntries(entries, options);
            this.alphabet = new Alphabet(folded);
            this.automaton = new Automaton(folded.map(entry => this.alphabet.spell(entry)), this.alphabet.size);

            const needsBoundary = traits => options.wholeWord && (traits & WORD) !== 0;
            this.boundedStart = Uint8Array.from(entries, entry => needsBoundary(traitsAfter(tidy(entry), 0)));
            this.boundedEnd = Uint8Array.from(entries, entry => {
                const trimmed = tidy(entry);
                return needsBoundary(traitsBefore(trimmed, trimmed.length));
            });

            /** The symbol of each UTF-16 unit met so far that is a whole character with just one symbol. */
            this.plainSymbols = new Uint8Array(0x10000).fill(NEEDS_CARE);

            // A ring of the text offsets of the latest symbols. In a match, each symbol of the entry can be
            // followed by the hyphen and the space of a broken word.
            const longest = this.automaton.lengths.reduce((most, length) => Math.max(most, length), 0);
            this.offsets = new Int32Array(1 << (32 - Math.clz32(3 * longest)));

            // The search under way.
            this.text = "";
            this.found = null;
            this.spellings = new Map();
            this.matchEnds = new Int32Array(entries.length);
            this.state = 0;
            this.symbolCount = 0;
            this.lastSymbol = SPACE;
            /** Other readings of the broken words just passed: { state, gap }, gap being what they left out. */
            this.rejoined = [];
        }

        isFor(entries, options) {
            return options.caseSensitive === this.options.caseSensitive
                && options.wholeWord === this.options.wholeWord
                && options.ignoreDiacritics === this.options.ignoreDiacritics
                && entries.length === this.entries.length
                && entries.every((entry, index) => entry === this.entries[index]);
        }

        /** Calls found(entry, start, end) for every match, in the order of their ends. */
        search(text, found) {
            this.text = text;
            this.found = found;
            this.matchEnds.fill(0);
            this.state = 0;
            this.symbolCount = 0;
            this.lastSymbol = SPACE;
            this.rejoined = [];

            try {
                for (let index = 0; index < text.length;)
                    index = this.readOn(index);
            } finally {
                // The text is only lent for the call.
                this.text = "";
                this.found = null;
                this.spellings.clear();
            }
        }

        /** Reads up to the next place where an entry ends or a character needs care, and says where to go on. */
        readOn(start) {
            const index = this.rejoined.length === 0 ? this.readPlainCharacters(start) : start;
            if (this.state >= 0)
                return this.readCharacter(index);
            this.state = ~this.state;
            this.report(this.state, null, this.symbolCount, index);
            return index;
        }

        /**
         * The hot loop: does what readCharacter does, for as long as a plain character is followed by another and
         * no word is broken. It always leaves at least the last character. Where an entry ends it stops, with the
         * state still negated: a loop that calls nothing is compiled early and stays compiled.
         */
        readPlainCharacters(start) {
            const { text, plainSymbols, offsets } = this;
            const table = this.automaton.table;
            const ringMask = offsets.length - 1;
            const last = text.length - 1;
            let { state, symbolCount, lastSymbol } = this;

            let index = start;
            let symbol = plainSymbols[text.charCodeAt(index)];
            if (symbol === NEEDS_CARE)
                return index;
            for (; index < last && state >= 0; index++) {
                const following = plainSymbols[text.charCodeAt(index + 1)];
                // SPACE is 0, so one test tells a pair of symbols, and spares a branch that is hard to predict.
                if (following === NEEDS_CARE || ((symbol ^ HYPHEN) | following) === SPACE)
                    break;
                if ((symbol | lastSymbol) !== SPACE) {
                    offsets[symbolCount & ringMask] = index;
                    symbolCount = (symbolCount + 1) | 0;
                    state = table[(state + symbol) | 0];
                }
                lastSymbol = symbol;
                symbol = following;
            }

            this.state = state;
            this.symbolCount = symbolCount;
            this.lastSymbol = lastSymbol;
            return index;
        }

        /** Reads the character at `start`, or a whole word break, and says where to go on. */
        readCharacter(start) {
            const text = this.text;
            const end = characterEnd(text, start);
            const symbols = this.spell(start, end);

            if ((symbols.length === 1 && symbols[0] === HYPHEN) || text.charCodeAt(start) === SOFT_HYPHEN) {
                const resumption = brokenWordResumption(text, start, end);
                if (resumption !== -1) {
                    this.readWordBreak(symbols, start, end, joinsSyllables(text, start, resumption));
                    return resumption;
                }
            }
            this.readSymbols(symbols, start, end);
            return end;
        }

        spell(start, end) {
            const code = this.text.codePointAt(start);
            const isAlone = end - start === unitsOf(code);
            const key = isAlone ? code : this.text.slice(start, end);
            let symbols = this.spellings.get(key);
            if (symbols === undefined) {
                symbols = this.alphabet.spell(fold(this.text.slice(start, end), this.options));
                this.spellings.set(key, symbols);
                const isUnit = code < 0xd800 || (code > 0xdfff && code <= 0xffff);
                if (isAlone && isUnit && symbols.length === 1 && !(traitsOf(code) & EXTENDS))
                    this.plainSymbols[code] = symbols[0];
            }
            return symbols;
        }

        /**
         * Reads the break as written, and forks the readings that leave out the space and, where it breaks
         * `syllables`, the hyphen too. A soft hyphen is left out with the space, as it is everywhere.
         */
        readWordBreak(hyphenSymbols, start, end, syllables) {
            const forks = [];
            const fork = leftOut => {
                const resumesAt = this.symbolCount + leftOut;
                for (const { state, gap } of [{ state: this.state, gap: null }, ...this.rejoined]) {
                    if (state !== 0)
                        forks.push({ state, gap: { resumesAt, leftOut, earlier: gap } });
                }
            };
            if (hyphenSymbols.length > 0) {
                if (syllables)
                    fork(2);
                this.readSymbols(hyphenSymbols, start, end);
            }
            fork(1);
            this.readSymbol(SPACE, end);
            this.rejoined = this.rejoined.concat(forks);
        }

        readSymbols(symbols, start, end) {
            if (symbols.length === 0)
                return;
            for (let index = 0; index < symbols.length; index++)
                this.readSymbol(symbols[index], index === 0 ? start : INSIDE_CHARACTER);
            this.report(this.state, null, this.symbolCount, end);
            for (const { state, gap } of this.rejoined)
                this.report(state, gap, this.symbolCount, end);
        }

        readSymbol(symbol, offset) {
            if (symbol === SPACE && this.lastSymbol === SPACE)
                return;
            this.lastSymbol = symbol;
            this.offsets[this.symbolCount++ & (this.offsets.length - 1)] = offset;
            this.state = this.automaton.move(this.state, symbol);
            if (this.rejoined.length > 0)
                this.moveRejoined(symbol);
        }

        /** A reading ends once it no longer reaches back over its gap, or has become the same as another. */
        moveRejoined(symbol) {
            const { table, depthColumn } = this.automaton;
            const states = new Set();
            this.rejoined = this.rejoined.filter(reading => {
                reading.state = this.automaton.move(reading.state, symbol);
                const reachesBack = table[reading.state + depthColumn] > this.symbolCount - reading.gap.resumesAt;
                return reachesBack && !states.has(reading.state) && states.add(reading.state);
            });
        }

        /** Passes on those of the state's entries that really match, ending at the text offset `end`. */
        report(state, lastGap, symbolCount, end) {
            const { table, entryColumn, nextEntry, lengths } = this.automaton;
            for (let entry = table[state + entryColumn]; entry !== NONE; entry = nextEntry[entry]) {
                let firstSymbol = symbolCount - lengths[entry];
                for (let gap = lastGap; gap !== null && firstSymbol < gap.resumesAt; gap = gap.earlier)
                    firstSymbol -= gap.leftOut;
                const start = this.offsets[firstSymbol & (this.offsets.length - 1)];

                if (start === INSIDE_CHARACTER || start < this.matchEnds[entry]
                    || (this.boundedEnd[entry] && traitsAfter(this.text, end) & WORD)
                    || (this.boundedStart[entry] && traitsBefore(this.text, start) & WORD))
                    continue;
                this.matchEnds[entry] = end;
                this.found(entry, start, end);
            }
        }
    }

    let latestMatcher = null;

    function matcherFor(entries, options) {
        if (latestMatcher === null || !latestMatcher.isFor(entries, options))
            latestMatcher = new Matcher(entries, options);
        return latestMatcher;
    }

    // ---- Snippets --------------------------------------------------------------------------------------

    const CONTEXT_LENGTH = 60;
    // Every run of white space but a single plain space, which needs no replacing.
    const UNTIDY_SPACE = /[\t-\r \x85\xa0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]{2,}|[\t-\r\x85\xa0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]/g;

    function collapse(text) {
        return text.replace(UNTIDY_SPACE, " ");
    }

    function tidy(text) {
        return collapse(text).replace(/^ | $/g, "");
    }

    function isInsideCharacter(text, index) {
        if (index >= text.length || index === 0)
            return false;
        const code = text.codePointAt(index);
        if (isFlagLetter(code))
            return isFlagLetter(text.codePointAt(index - 2));
        return splitsSurrogatePair(text, index) || (traitsOf(code) & EXTENDS) !== 0
            || text.charCodeAt(index - 1) === ZERO_WIDTH_JOINER;
    }

    const BEFORE = -1;
    const AFTER = 1;
    const SPACE_UNIT = 0x20;
    const ELLIPSIS = 0x2026;

    // Used again and again: slicing, replacing and joining strings leaves more garbage than a search does.
    const outwardUnits = new Uint16Array(CONTEXT_LENGTH + 1);
    const unitListOfLength = Array.from({ length: CONTEXT_LENGTH + 2 }, (_, length) => new Array(length).fill(0));

    /** The text on one `side` of the offset `edge`, with its white space collapsed. */
    function contextOf(text, edge, side) {
        let length = 0;
        let wordsLength = 0; // up to the last space
        let spaceIsDue = false;
        for (let index = side === AFTER ? edge : edge - 1; index >= 0 && index < text.length; index += side) {
            const unit = text.charCodeAt(index);
            if (traitsOf(unit) & WHITE_SPACE) {
                spaceIsDue = true;
                continue;
            }
            if (spaceIsDue) {
                wordsLength = length;
                outwardUnits[length++] = SPACE_UNIT;
                spaceIsDue = false;
            }
            if (length >= CONTEXT_LENGTH) {
                length = wordsLength > 0 ? wordsLength : wholeCharactersLength(text, index, side);
                outwardUnits[length++] = ELLIPSIS;
                break;
            }
            outwardUnits[length++] = unit;
        }

        const units = unitListOfLength[length];
        for (let index = 0; index < length; index++)
            units[side === AFTER ? index : length - 1 - index] = outwardUnits[index];
        return String.fromCharCode.apply(null, units);
    }

    /** How much of a context without spaces to keep, given the index of the first unit that did not fit. */
    function wholeCharactersLength(text, index, side) {
        let length = CONTEXT_LENGTH;
        for (let cut = side === AFTER ? index : index + 1; length > 0 && isInsideCharacter(text, cut); cut -= side)
            length--;
        return length;
    }

    // ---- What the application calls --------------------------------------------------------------------

    /**
     * Counts each entry in the text, keeping the first `snippetCap` matches of each in their context. When the
     * text goes on from an earlier one, `snippetsHeld` says how many of those the caller already has.
     */
    function scanText(text, entries, options, snippetCap, snippetsHeld = []) {
        const terms = entries.map(term => ({ term, count: 0, snippets: [] }));
        let matched = 0;
        let total = 0;
        matcherFor(entries, options).search(text, (entry, start, end) => {
            const result = terms[entry];
            total++;
            if (result.count++ === 0)
                matched++;
            if (result.count + (snippetsHeld[entry] ?? 0) <= snippetCap) {
                result.snippets.push({
                    before: contextOf(text, start, BEFORE),
                    match: text.slice(start, end),
                    after: contextOf(text, end, AFTER),
                });
            }
        });
        return { terms, matched, total };
    }

    const CONTINUED = 1;
    const COUNT_ONLY = 2;

    /** The pieces of each of a run of lines that continue each other. */
    function matchJoinedLines(lines, matcher) {
        const matches = [];
        matcher.search(lines.join("\n"), (entry, start, end) => matches.push({ entry, start, end }));
        matches.sort((a, b) => a.start - b.start || b.end - a.end || a.entry - b.entry);

        const pieces = lines.map(() => []);
        const leaving = new Map(); // by line: the painted piece that runs on, and so is listed last
        let paintedEnd = 0;
        let line = 0;
        let lineStart = 0;
        for (const { entry, start, end } of matches) {
            while (start > lineStart + lines[line].length)
                lineStart += lines[line++].length + 1;
            const piece = [entry, start - lineStart, Math.min(end - lineStart, lines[line].length)];
            if (start < paintedEnd) {
                pieces[line].push([...piece, COUNT_ONLY]);
                continue;
            }

            paintedEnd = end;
            let remaining = end - lineStart - lines[line].length - 1;
            if (remaining > 0)
                leaving.set(line, piece);
            else
                pieces[line].push(piece);
            for (let next = line + 1; remaining > 0; remaining -= lines[next++].length + 1) {
                if (lines[next] !== "")
                    pieces[next].push([entry, 0, Math.min(remaining, lines[next].length), CONTINUED]);
            }
        }
        leaving.forEach((piece, index) => pieces[index].push(piece));
        return pieces;
    }

    /** For each line, its matches as [entry, start, end] or [entry, start, end, flags]. */
    function matchLines(lines, entries, options, joins) {
        const matcher = matcherFor(entries, options);
        const pieces = [];
        for (let first = 0, last = 0; last < lines.length; last++) {
            if (joins[last] && last + 1 < lines.length)
                continue;
            for (const linePieces of matchJoinedLines(lines.slice(first, last + 1), matcher))
                pieces.push(linePieces);
            first = last + 1;
        }
        return pieces;
    }

    const LINE_BREAK = /[\n-\r\x85\u2028\u2029]/;
    const QUOTES = '"“”„';
    const ENCLOSED_IN_QUOTES = /^["“”„]([^"“”„]*)["“”„]?$/;

    function splitAtCommas(line) {
        const fields = [];
        let quoted = false;
        let start = 0;
        for (let index = 0; index < line.length; index++) {
            if (QUOTES.includes(line[index])) {
                quoted = !quoted;
            } else if (line[index] === "," && !quoted) {
                fields.push(line.slice(start, index));
                start = index + 1;
            }
        }
        fields.push(line.slice(start));
        return fields;
    }

    /** The entries of a word list as typed. Quotes around an entry are dropped; those within it are text. */
    function parseTermList(input) {
        const entries = input.split(LINE_BREAK).flatMap(splitAtCommas)
            .map(field => tidy(tidy(field).replace(ENCLOSED_IN_QUOTES, "$1")))
            .filter(entry => traitsAfter(entry, 0) !== 0);
        return [...new Set(entries)];
    }

    return { scanText, matchLines, parseTermList, PALETTE };
})();
