// The GL entry points the library's texture, shader and material code calls, gathered in one
// table. Core 1.1 functions are linked directly; everything the driver offers only as an
// extension (shader objects, multitexture, blend equations, secondary colours, compressed
// images) is fetched on first use. Every call goes through the table, so a test can interpose
// on any entry (to count or refuse calls) and restore it afterwards.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// Core entry points: X(Name) for gl<Name>.
#define QX_GL_CORE_PROCS(X) \
    X(Enable)               \
    X(Disable)              \
    X(IsEnabled)            \
    X(CullFace)             \
    X(FrontFace)            \
    X(ShadeModel)           \
    X(LightModeli)          \
    X(LightModelfv)         \
    X(ColorMask)            \
    X(DepthMask)            \
    X(ColorMaterial)        \
    X(Color4f)              \
    X(Color4fv)             \
    X(Color4ub)             \
    X(Vertex3f)             \
    X(TexCoord2f)           \
    X(Lightfv)              \
    X(Lightf)               \
    X(DrawArrays)           \
    X(InterleavedArrays)    \
    X(Ortho)                \
    X(PixelMapusv)          \
    X(PixelTransferi)       \
    X(PushAttrib)           \
    X(PopAttrib)            \
    X(GetError)             \
    X(Materialfv)           \
    X(Materialf)            \
    X(BlendFunc)            \
    X(LogicOp)              \
    X(AlphaFunc)            \
    X(DepthFunc)            \
    X(MatrixMode)           \
    X(LoadIdentity)         \
    X(LoadMatrixf)          \
    X(MultMatrixf)          \
    X(PushMatrix)           \
    X(PopMatrix)            \
    X(Translatef)           \
    X(Scalef)               \
    X(TexGeni)              \
    X(TexGenfv)             \
    X(TexEnvi)              \
    X(TexEnvf)              \
    X(TexEnvfv)             \
    X(TexParameteri)        \
    X(TexParameterf)        \
    X(TexParameterfv)       \
    X(BindTexture)          \
    X(GenTextures)          \
    X(DeleteTextures)       \
    X(TexImage2D)           \
    X(CopyTexSubImage2D)    \
    X(PixelStorei)          \
    X(EnableClientState)    \
    X(DisableClientState)   \
    X(GetIntegerv)          \
    X(GetFloatv)            \
    X(PolygonMode)          \
    X(Begin)                \
    X(End)                  \
    X(Vertex3fv)            \
    X(Normal3f)             \
    X(Normal3fv)            \
    X(Color3fv)             \
    X(TexCoord2fv)          \
    X(ArrayElement)         \
    X(VertexPointer)        \
    X(NormalPointer)        \
    X(ColorPointer)         \
    X(TexCoordPointer)

// Fetched entry points: X(Name, pointer type, name the driver is asked for).
#define QX_GL_FETCHED_PROCS(X)                                                        \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC, "glActiveTexture")                       \
    X(ClientActiveTexture, PFNGLCLIENTACTIVETEXTUREARBPROC, "glClientActiveTexture")  \
    X(BlendEquation, PFNGLBLENDEQUATIONPROC, "glBlendEquation")                       \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC, "glBlendFuncSeparate")           \
    X(BlendColor, PFNGLBLENDCOLORPROC, "glBlendColor")                                \
    X(SecondaryColor3f, PFNGLSECONDARYCOLOR3FPROC, "glSecondaryColor3f")              \
    X(CompressedTexImage2D, PFNGLCOMPRESSEDTEXIMAGE2DPROC, "glCompressedTexImage2D")  \
    X(CreateProgramObjectARB, PFNGLCREATEPROGRAMOBJECTARBPROC, "glCreateProgramObjectARB") \
    X(CreateShaderObjectARB, PFNGLCREATESHADEROBJECTARBPROC, "glCreateShaderObjectARB")    \
    X(ShaderSourceARB, PFNGLSHADERSOURCEARBPROC, "glShaderSourceARB")                 \
    X(CompileShaderARB, PFNGLCOMPILESHADERARBPROC, "glCompileShaderARB")              \
    X(AttachObjectARB, PFNGLATTACHOBJECTARBPROC, "glAttachObjectARB")                 \
    X(DeleteObjectARB, PFNGLDELETEOBJECTARBPROC, "glDeleteObjectARB")                 \
    X(LinkProgramARB, PFNGLLINKPROGRAMARBPROC, "glLinkProgramARB")                    \
    X(UseProgramObjectARB, PFNGLUSEPROGRAMOBJECTARBPROC, "glUseProgramObjectARB")     \
    X(GetObjectParameterivARB, PFNGLGETOBJECTPARAMETERIVARBPROC, "glGetObjectParameterivARB") \
    X(GetInfoLogARB, PFNGLGETINFOLOGARBPROC, "glGetInfoLogARB")                       \
    X(BindAttribLocationARB, PFNGLBINDATTRIBLOCATIONARBPROC, "glBindAttribLocationARB") \
    X(GetUniformLocationARB, PFNGLGETUNIFORMLOCATIONARBPROC, "glGetUniformLocationARB") \
    X(Uniform1iARB, PFNGLUNIFORM1IARBPROC, "glUniform1iARB")                          \
    X(Uniform1fARB, PFNGLUNIFORM1FARBPROC, "glUniform1fARB")                          \
    X(Uniform1fvARB, PFNGLUNIFORM1FVARBPROC, "glUniform1fvARB")                       \
    X(Uniform3fvARB, PFNGLUNIFORM3FVARBPROC, "glUniform3fvARB")                       \
    X(Uniform4fvARB, PFNGLUNIFORM4FVARBPROC, "glUniform4fvARB")                       \
    X(UniformMatrix3fvARB, PFNGLUNIFORMMATRIX3FVARBPROC, "glUniformMatrix3fvARB")     \
    X(UniformMatrix4fvARB, PFNGLUNIFORMMATRIX4FVARBPROC, "glUniformMatrix4fvARB")     \
    X(MultiTexCoord2fvARB, PFNGLMULTITEXCOORD2FVARBPROC, "glMultiTexCoord2fvARB")     \
    X(MultiTexCoord2fARB, PFNGLMULTITEXCOORD2FARBPROC, "glMultiTexCoord2fARB")        \
    X(SecondaryColor3fv, PFNGLSECONDARYCOLOR3FVPROC, "glSecondaryColor3fv")           \
    X(SecondaryColorPointer, PFNGLSECONDARYCOLORPOINTERPROC, "glSecondaryColorPointer") \
    X(VertexAttrib3fARB, PFNGLVERTEXATTRIB3FARBPROC, "glVertexAttrib3fARB")           \
    X(VertexAttrib3fvARB, PFNGLVERTEXATTRIB3FVARBPROC, "glVertexAttrib3fvARB")        \
    X(VertexAttribPointerARB, PFNGLVERTEXATTRIBPOINTERARBPROC, "glVertexAttribPointerARB") \
    X(EnableVertexAttribArrayARB, PFNGLENABLEVERTEXATTRIBARRAYARBPROC, "glEnableVertexAttribArrayARB") \
    X(DisableVertexAttribArrayARB, PFNGLDISABLEVERTEXATTRIBARRAYARBPROC, "glDisableVertexAttribArrayARB") \
    X(LockArraysEXT, PFNGLLOCKARRAYSEXTPROC, "glLockArraysEXT")                       \
    X(UnlockArraysEXT, PFNGLUNLOCKARRAYSEXTPROC, "glUnlockArraysEXT")                 \
    X(MultiDrawElements, PFNGLMULTIDRAWELEMENTSPROC, "glMultiDrawElements")           \
    X(GenBuffersARB, PFNGLGENBUFFERSARBPROC, "glGenBuffersARB")                       \
    X(DeleteBuffersARB, PFNGLDELETEBUFFERSARBPROC, "glDeleteBuffersARB")              \
    X(BindBufferARB, PFNGLBINDBUFFERARBPROC, "glBindBufferARB")                       \
    X(BufferDataARB, PFNGLBUFFERDATAARBPROC, "glBufferDataARB")                       \
    X(MapBufferARB, PFNGLMAPBUFFERARBPROC, "glMapBufferARB")                          \
    X(UnmapBufferARB, PFNGLUNMAPBUFFERARBPROC, "glUnmapBufferARB")

struct QXS_GLPROCS {
#define QX_GL_CORE_MEMBER(name) decltype(&gl##name) name;
#define QX_GL_FETCHED_MEMBER(name, type, glName) type name;
    QX_GL_CORE_PROCS(QX_GL_CORE_MEMBER)
    QX_GL_FETCHED_PROCS(QX_GL_FETCHED_MEMBER)
#undef QX_GL_CORE_MEMBER
#undef QX_GL_FETCHED_MEMBER
};

// Index of each fetched entry, in list order.
enum QXE_GLPROC {
#define QX_GL_FETCHED_INDEX(name, type, glName) kQxGL_##name,
    QX_GL_FETCHED_PROCS(QX_GL_FETCHED_INDEX)
#undef QX_GL_FETCHED_INDEX
    kQxGLFetchedCount
};

// The table. Fetched entries start as stubs that resolve themselves on their first call (an
// entry point the driver lacks becomes a call that does nothing and returns 0).
extern QXS_GLPROCS qxgGL;

// Resolves every fetched entry that is still a stub (needs a current GL context); returns the
// number of entry points the driver did not offer.
int qxLoadGLProcs();
