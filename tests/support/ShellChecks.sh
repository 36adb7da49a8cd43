# Sourced by the tests written in bash: a temporary folder "$work", removed when the
# test ends, and the checks, which count each failure in "$failures" and print it.
# The test ends with `finish <what>`: its exit code is the number of failed checks.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { # <message>
    echo "FAILED: $1"
    failures=$((failures + 1))
}

expect() { # <what> <expected> <actual>
    if [ "$2" != "$3" ]; then
        fail "$1"
        echo "  expected: $2"
        echo "  actual:   $3"
    fi
}

finish() { # <what>
    [ "$failures" -eq 0 ] && echo "$1: all checks passed"
    exit "$failures"
}
